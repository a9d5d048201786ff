/*
 * Checks moving, inserting and deleting by line in the current buffer, and what those edits do to
 * the other state that points at its lines. Each test builds a buffer with MakeFile and puts the
 * cursor on a line with LineGoto, because inserts and deletes act at the cursor. It then compares
 * the lines and the cursor's number and node with what is expected. Saved views of other windows
 * and the marked block hold line numbers of their own, so tests set these up before an edit and
 * read them again after it.
 */
#include "text/block_marks.h"
#include "text/line_list.h"
#include "text_test_support.h"

namespace {

using namespace text_test;

class LineListTest : public TextStore {
  protected:
    // A second window, not current, whose saved view stands on `line` of the
    // current buffer.
    Window& OtherWindowOn(int32_t line)
    {
        const PoolAddr current = PoolAlloc(sizeof(Window));
        const PoolAddr other = PoolAlloc(sizeof(Window));
        CurrentWindow = current;
        WindowWork = Window{};
        // With two windows, each is both the next and the previous of the other, so the ring
        // closes and agrees with the count.
        WindowWork.next = WindowWork.prev = other;
        WindowCount = 2;
        Window& window = WindowAt(other);
        window = Window{};
        window.next = window.prev = current;
        // A view stores the line's node as well as its number. The cursor goes to the line to find
        // the node, then returns, so the caller's position is unchanged.
        const int32_t from = CurrentBuffer.currentLineNumber;
        LineGoto(line);
        window.view.bufferId = CurrentBuffer.id;
        window.view.lineNumber = line;
        window.view.node = CurrentBuffer.currentNode;
        LineGoto(from);
        return window;
    }
    static std::vector<std::string> Numbered(int count)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("line " + std::to_string(i));
        return lines;
    }
};

TEST_F(LineListTest, LineGotoReachesEveryLineAndStopsAtBothEnds)
{
    MakeFile("/t/a.txt", Numbered(9));
    struct Case {
        int32_t from, to, expected;
    };
    // Targets outside 1 to 9 stop at the nearer end: -4 gives 1 and 50 gives 9. In the row from 1
    // to 0 the cursor is already at that end.
    const Case cases[] = {
        {1, 5, 5}, {5, 2, 2}, {2, 8, 8}, {8, 3, 3}, {3, -4, 1}, {1, 0, 1}, {4, 9, 9}, {4, 50, 9},
    };
    for (const Case& c : cases) {
        LineGoto(c.from);
        // The result tells whether the cursor moved, so a target that stops at the starting line
        // gives false.
        EXPECT_EQ(LineGoto(c.to), c.expected != c.from) << c.from << " -> " << c.to;
        EXPECT_EQ(CurrentBuffer.currentLineNumber, c.expected);
        EXPECT_EQ(NodeString(CurrentBuffer.currentNode), "line " + std::to_string(c.expected));
    }
}

TEST_F(LineListTest, StepsStopAtTheEndsAndLeaveTheLineAfterTheEnd)
{
    MakeFile("/t/a.txt", Numbered(2));
    EXPECT_FALSE(LinePrev());
    EXPECT_TRUE(LineNext());
    EXPECT_FALSE(LineNext()) << "moving down never reaches the line after the end";
    ASSERT_TRUE(DeleteCurrentLine());
    // Deleting the last of two lines leaves the cursor on number 2 of a one-line buffer, where
    // there is no node.
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 2);
    EXPECT_EQ(CurrentBuffer.currentNode, NullAddr);
    EXPECT_FALSE(LineNext());
    // Cleared so that the flag checked below can only come from LinePrev.
    TextDirty = false;
    EXPECT_TRUE(LinePrev());
    EXPECT_TRUE(TextDirty);
    EXPECT_EQ(NodeString(CurrentBuffer.currentNode), "line 1");
}

TEST_F(LineListTest, InsertsKeepTheCursorOnItsText)
{
    MakeFile("/t/a.txt", {"b"});
    const uint8_t a = 'a', c = 'c';
    ASSERT_TRUE(InsertLineAfter(1, &c));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    // The new line takes number 1 and pushes "b" to 2, so the cursor's number has to rise for it
    // to stay on "b".
    ASSERT_TRUE(InsertLineBefore(1, &a));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 2);
    EXPECT_EQ(NodeString(CurrentBuffer.currentNode), "b");
    // A length of zero needs no text: null makes an empty line.
    ASSERT_TRUE(InsertLineAfter(0, nullptr));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(CurrentBuffer.lineCount, 4);
    // Still 1 after three inserts, so this is no count of edits.
    EXPECT_EQ(CurrentBuffer.Modified, 1);
}

TEST_F(LineListTest, FailedInsertChangesNothing)
{
    Start(16 * 1024);
    MakeFile("/t/a.txt", {"a", "b"});
    // The file is made first, while there is room; with the rest of the pool taken, the insert
    // below cannot get its node.
    auto taken = FillPool();
    const uint8_t x = 'x';
    EXPECT_FALSE(InsertLineBefore(1, &x));
    EXPECT_EQ(OutOfMemoryReports, 1);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CurrentBuffer.Modified, 0);
}

TEST_F(LineListTest, UndeleteLimitDropsTheOldestEntry)
{
    MakeFile("/t/a.txt", {"a"});
    const PoolAddr undelete = CurrentBuffer.undeleteBuffer;
    // One entry more than the 50 that stay, so "deleted 1" goes and "deleted 2" becomes the front.
    for (int i = 1; i <= 51; ++i) {
        std::string line = "deleted " + std::to_string(i);
        ASSERT_TRUE(AppendLineTo(uint16_t(line.size()),
                                 reinterpret_cast<const uint8_t*>(line.data()), undelete));
    }
    const FileBuffer& entries = *PoolAt<FileBuffer>(undelete);
    std::vector<std::string> lines = LinesOf(entries);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front(), "deleted 2");
    EXPECT_EQ(entries.lineCount, 50);
    EXPECT_EQ(entries.currentLineNumber, 50);
    EXPECT_EQ(NodeString(entries.currentNode), "deleted 51") << "the newest entry is current";
}

TEST_F(LineListTest, UndeleteLimitZeroStoresNothing)
{
    Settings.UndeleteLimit = 0;
    MakeFile("/t/a.txt", {"a"});
    const uint8_t x = 'x';
    // Storing nothing because of the limit still counts as success.
    EXPECT_TRUE(AppendLineTo(1, &x, CurrentBuffer.undeleteBuffer));
    EXPECT_EQ(PoolAt<FileBuffer>(CurrentBuffer.undeleteBuffer)->lineCount, 0);
}

TEST_F(LineListTest, OtherWindowsFollowInsertsDeletesAndNewNodes)
{
    MakeFile("/t/a.txt", Numbered(6));
    Window& other = OtherWindowOn(5);
    const uint8_t x = 'x';

    LineGoto(2);
    ASSERT_TRUE(InsertLineAfter(1, &x)); // after line 2: the other window moves down
    EXPECT_EQ(other.view.lineNumber, 6);
    ASSERT_TRUE(DeleteCurrentLine()); // line 2, above it: it moves up
    EXPECT_EQ(other.view.lineNumber, 5);

    LineGoto(5);
    LoadLine();
    CurrentBuffer.cursorCol = 7;
    Type("longer text");
    ASSERT_TRUE(CommitLine()); // a new node for the line it stands on
    EXPECT_EQ(other.view.node, CurrentBuffer.currentNode);

    ASSERT_TRUE(DeleteCurrentLine()); // its own line: it takes the successor
    EXPECT_EQ(other.view.lineNumber, 5);
    EXPECT_EQ(NodeString(other.view.node), "line 6");
    ASSERT_TRUE(DeleteCurrentLine()); // the last line: the line after the end
    EXPECT_EQ(other.view.node, NullAddr);
}

TEST_F(LineListTest, BlockMarksFollowDeletedLines)
{
    struct Case {
        uint8_t kind;
        int32_t deleted;
        int32_t beginLine, endLine, anchor; // expected; 0 = unmarked
        int beginCol, endCol;
    };
    // The block runs from line 3 column 4 to line 5 column 6; the anchor is line 5.
    const Case cases[] = {
        {CharBlock, 2, 2, 4, 4, 4, 6},   {CharBlock, 3, 3, 4, 4, 1, 6},
        {CharBlock, 5, 3, 4, 4, 4, 512}, {ColumnBlock, 5, 3, 4, 4, 4, 6},
        {CharBlock, 6, 3, 5, 5, 4, 6},
    };
    for (const Case& c : cases) {
        Start(PoolBytes);
        uint32_t id = MakeFile("/t/a.txt", Numbered(7));
        BlockBufferId = id;
        BlockKind = c.kind;
        BlockBeginLine = 3;
        BlockBeginCol = 4;
        BlockEndLine = 5;
        BlockEndCol = 6;
        AnchorLine = 5;
        LineGoto(c.deleted);
        ASSERT_TRUE(DeleteCurrentLine());
        EXPECT_EQ(BlockBeginLine, c.beginLine) << "deleted " << c.deleted;
        EXPECT_EQ(BlockEndLine, c.endLine) << "deleted " << c.deleted;
        EXPECT_EQ(AnchorLine, c.anchor) << "deleted " << c.deleted;
        EXPECT_EQ(BlockBeginCol, c.beginCol) << "deleted " << c.deleted;
        EXPECT_EQ(BlockEndCol, c.endCol) << "deleted " << c.deleted;
    }
}

TEST_F(LineListTest, ABlockOnTheDeletedLineAloneIsUnmarked)
{
    uint32_t id = MakeFile("/t/a.txt", Numbered(3));
    BlockBufferId = id;
    BlockKind = LineBlock;
    BlockBeginLine = BlockEndLine = 2;
    BlockBeginCol = 1;
    BlockEndCol = BlockEndOfLine;
    LineGoto(1);
    const uint8_t x = 'x';
    ASSERT_TRUE(InsertLineAfter(1, &x));
    EXPECT_EQ(BlockBeginLine, 3);
    EXPECT_EQ(BlockEndLine, 3);
    LineGoto(3);
    ASSERT_TRUE(DeleteCurrentLine());
    EXPECT_EQ(BlockBufferId, 0u);
    EXPECT_EQ(BlockKind, NoBlock);
}

TEST_F(LineListTest, JoiningLinesKeepsTheMarks)
{
    uint32_t id = MakeFile("/t/a.txt", Numbered(3));
    BlockBufferId = id;
    BlockKind = LineBlock;
    BlockBeginLine = BlockEndLine = 3;
    BlockFollowsEdits = false;
    LineGoto(2);
    ASSERT_TRUE(DeleteCurrentLine());
    EXPECT_EQ(BlockBeginLine, 3);
}

TEST_F(LineListTest, ClearLinesEmptiesTheBufferAndItsViews)
{
    MakeFile("/t/a.txt", Numbered(4));
    Window& other = OtherWindowOn(3);
    ClearLines();
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 0);
    // An emptied buffer stands on its end marker with line number 0, unlike a cursor past the last
    // line, whose node is NullAddr.
    EXPECT_EQ(CurrentBuffer.currentNode, CurrentBuffer.endMarker);
    EXPECT_TRUE(Lines().empty());
    // The other window's view is reset in the same way, so it keeps no node of a removed line.
    EXPECT_EQ(other.view.lineNumber, 0);
    EXPECT_EQ(other.view.node, CurrentBuffer.endMarker);
}

} // namespace
