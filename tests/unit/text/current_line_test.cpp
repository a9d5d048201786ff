/*
 * Checks the working copy of the line being edited: typing, inserting and deleting change
 * CurrentLine, and CommitLine writes it back to the stored node. Most tests load a small file,
 * place the cursor by setting cursorCol, edit, commit, and then compare the stored lines with the
 * expanded text still being edited. LineDirty tells that the working line was touched, while
 * Modified belongs to the buffer and changes only when stored text does. The tests with a small
 * pool check that a failed allocation loses no typing and adds no line.
 */
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text_test_support.h"

#include <cstring>

namespace {

using namespace text_test;
using namespace std::string_literals;

class CurrentLineTest : public TextStore {};

TEST_F(CurrentLineTest, LineTypedAfterTheEndKeepsTrailingBlanksAnExistingLineLosesThem)
{
    MakeFile("/t/a.txt", {"one"});
    ASSERT_TRUE(DeleteCurrentLine()); // the cursor is now after the end
    // Loads an empty working line, since no node stands behind the cursor now.
    LoadLine();
    Type("ab   ");
    ASSERT_TRUE(CommitLine());
    EXPECT_EQ(Lines(), std::vector<std::string>{"ab   "});

    LoadLine(); // line 1 now exists: the same text loses its blanks
    // Typing overwrites from column 1, so the line holds the same five characters as before; only
    // the fact that the line already exists makes the commit cut them to two.
    CurrentBuffer.cursorCol = 1;
    Type("ab   ");
    ASSERT_TRUE(CommitLine());
    EXPECT_EQ(Lines(), std::vector<std::string>{"ab"});
    EXPECT_EQ(CurrentText(), "ab");
}

TEST_F(CurrentLineTest, TabsOutCompressesOnlyTheSpacesBeforeTheFirstQuote)
{
    Settings.TabsOut = 1;
    MakeFile("/t/a.txt", {""});
    // The quote stands in column 20; the quoted text holds an 8-space run on a stop.
    std::string line = std::string(8, ' ') + "x"s + std::string(10, ' ') + "\"" +
                       std::string(4, ' ') + "y"s + std::string(8, ' ') + "z\"";
    Type(line);
    ASSERT_TRUE(CommitLine());
    // The first tab stands for columns 1-8 and x is in 9. The second tab covers 10-16, and three
    // spaces fill 17-19 before the quote in column 20. The eight spaces after y could also take a
    // tab, but inside the quotes they stay.
    std::string stored = "\tx\t   \""s + std::string(4, ' ') + "y"s + std::string(8, ' ') + "z\"";
    EXPECT_EQ(Lines(), std::vector<std::string>{stored});
    EXPECT_EQ(CurrentText(), line) << "the user goes on editing expanded text";
}

TEST_F(CurrentLineTest, SizeClassDecidesWhetherTheNodeMoves)
{
    MakeFile("/t/a.txt", {"abcdef", "abcdefg"});
    struct Case {
        int32_t line;
        const char* text;
        bool moves;
    };
    const Case cases[] = {
        {1, "abcdefg", true},         // 6 -> 7 characters: 16 -> 24 bytes
        {2, "abcdefghijklmn", false}, // 7 -> 14 characters: both 24 bytes
    };
    for (const Case& c : cases) {
        MoveToLine(c.line);
        // The address is taken after the move to the line and before the commit, as the commit is
        // what may replace the node.
        PoolAddr before = CurrentBuffer.currentNode;
        CurrentBuffer.cursorCol = 1;
        Type(c.text);
        ASSERT_TRUE(CommitLine());
        EXPECT_EQ(CurrentBuffer.currentNode != before, c.moves) << c.text;
        EXPECT_EQ(NodeString(CurrentBuffer.currentNode), c.text);
    }
    // Walking the whole list shows that the node which moved was linked in at its old place.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefg", "abcdefghijklmn"}));
    EXPECT_EQ(CurrentBuffer.lineCount, 2);
}

TEST_F(CurrentLineTest, ALineChangedAndChangedBackLeavesTheBufferUnmodified)
{
    MakeFile("/t/a.txt", {"abc"});
    CurrentBuffer.cursorCol = 2;
    PutChar('X');
    // PutChar moved the cursor on to column 3, so it is set back to overwrite the X.
    CurrentBuffer.cursorCol = 2;
    PutChar('b');
    // The flag only says that the line was touched. To leave Modified at 0, the commit has to
    // compare the text with what is stored.
    EXPECT_TRUE(LineDirty);
    ASSERT_TRUE(CommitLine());
    EXPECT_FALSE(LineDirty);
    EXPECT_EQ(CurrentBuffer.Modified, 0);
}

TEST_F(CurrentLineTest, InsertingIntoAFullLineLosesTheLastCharacter)
{
    std::string full(MaxLineLength, 'a');
    full.back() = 'z';
    MakeFile("/t/a.txt", {full});
    ASSERT_EQ(CurrentLine.length, 512);
    CurrentBuffer.cursorCol = 1;
    InsChar('b');
    EXPECT_EQ(CurrentLine.length, 512);
    EXPECT_EQ(CurrentLine.text[0], 'b');
    EXPECT_EQ(CurrentLine.text[511], 'a') << "column 512's z is gone";
    EXPECT_EQ(CurrentBuffer.cursorCol, 2);

    CurrentBuffer.cursorCol = 512;
    InsChar('q');
    EXPECT_EQ(CurrentLine.text[511], 'q');
    EXPECT_EQ(CurrentBuffer.cursorCol, 512) << "the cursor stops in column 512";
}

TEST_F(CurrentLineTest, PutCharBeyondTheTextPadsWithSpaces)
{
    MakeFile("/t/a.txt", {"ab"});
    CurrentBuffer.cursorCol = 5;
    PutChar('x');
    // Columns 3 and 4 lay between the old end and the cursor and are filled with spaces.
    EXPECT_EQ(CurrentText(), "ab  x");
    EXPECT_EQ(CurrentBuffer.cursorCol, 6);
    EXPECT_TRUE(LineRedisplay);
}

TEST_F(CurrentLineTest, FailedCommitKeepsTheChangeForTheNextCommit)
{
    Start(16 * 1024);
    MakeFile("/t/a.txt", {"abc", "def"});
    // With the pool full, typing still works, because it changes only the working line; the commit
    // is the first step that needs memory.
    auto taken = FillPool();
    CurrentBuffer.cursorCol = 4;
    Type("defghij"); // 3 -> 10 characters needs a larger node
    EXPECT_FALSE(CommitLine());
    EXPECT_EQ(OutOfMemoryReports, 1);
    EXPECT_TRUE(LineDirty);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abc", "def"}));

    // Moving commits first and gives up if that fails; otherwise loading the next line would
    // overwrite the unsaved text.
    EXPECT_FALSE(MoveDown()) << "a failed commit keeps the cursor on its line";
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    EXPECT_EQ(CurrentText(), "abcdefghij");

    // One large block given back is enough: the kept change goes through with the next move,
    // without being typed again.
    PoolFree(taken.front().first, taken.front().second);
    ASSERT_TRUE(MoveDown());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghij", "def"}));
    EXPECT_EQ(CurrentBuffer.Modified, 1);
}

TEST_F(CurrentLineTest, EnsureLineCreatesTheLineAfterTheEnd)
{
    MakeFile("/t/a.txt", {"a"});
    ASSERT_TRUE(DeleteCurrentLine());
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    // After the end there is a line number but no node, so code that uses currentNode has to
    // expect NullAddr here.
    EXPECT_EQ(CurrentBuffer.currentNode, NullAddr);
    LoadLine();
    EXPECT_EQ(CurrentLine.length, 0);
    // Cleared so that the check below can only pass if EnsureLine itself asks for the redraw.
    TextDirty = false;
    ASSERT_TRUE(EnsureLine());
    EXPECT_TRUE(TextDirty);
    EXPECT_EQ(CurrentBuffer.lineCount, 1);
    EXPECT_NE(CurrentBuffer.currentNode, NullAddr);
    Type("hi");
    ASSERT_TRUE(CommitLine());
    EXPECT_EQ(Lines(), std::vector<std::string>{"hi"});
}

TEST_F(CurrentLineTest, EnsureLineThatFailsLeavesNoLineToBeMadeLater)
{
    Start(16 * 1024);
    MakeFile("/t/a.txt", {"a"});
    ASSERT_TRUE(DeleteCurrentLine());
    LoadLine();
    auto taken = FillPool();
    EXPECT_FALSE(EnsureLine());
    EXPECT_EQ(OutOfMemoryReports, 1);
    // If the flag stayed set, the next commit would take the empty line for an edit and create it.
    EXPECT_FALSE(LineDirty) << "nothing was typed on the line after the end";

    // All memory is returned, so the missing line below cannot be put down to another failed
    // allocation.
    for (const auto& [block, size] : taken)
        PoolFree(block, size);
    ASSERT_TRUE(CommitLine());
    EXPECT_EQ(CurrentBuffer.lineCount, 0) << "a later commit makes no empty line";
}

TEST_F(CurrentLineTest, DeletedPiecesBecomeOneFragmentEntry)
{
    MakeFile("/t/a.txt", {"hello world"});
    CurrentBuffer.cursorCol = 6;
    // The collector has to be open before the first deletion for the pieces to be gathered.
    OpenCollector();
    EXPECT_TRUE(DeleteChars(3));   // " wo"
    // After the first deletion the line is "hellorld" with the cursor still in column 6, so three
    // characters are left to take.
    EXPECT_TRUE(DeleteChars(100)); // cut to "rld"
    EXPECT_FALSE(DeleteChars(1)) << "nothing at or after the cursor";
    FlushFragment();
    EXPECT_FALSE(Collector.collecting);
    EXPECT_EQ(CurrentText(), "hello");

    const FileBuffer& undelete = *PoolAt<FileBuffer>(CurrentBuffer.undeleteBuffer);
    ASSERT_EQ(undelete.lineCount, 1);
    // The stored length carries the flag beside the count of 6, which marks the entry as part of a
    // line rather than a whole one.
    EXPECT_EQ(Node(undelete.currentNode)->length, FragmentFlag | 6);
    EXPECT_EQ(NodeString(undelete.currentNode), " world");
}

TEST_F(CurrentLineTest, CharacterBlockColumnsFollowInsertAndDelete)
{
    uint32_t id = MakeFile("/t/a.txt", {"abcdefgh"});
    BlockBufferId = id;
    BlockKind = CharBlock;
    BlockBeginLine = BlockEndLine = 1;
    BlockBeginCol = 3;
    BlockEndCol = 6;
    CurrentBuffer.cursorCol = 3;
    InsChar('x'); // at the begin column: both move right
    EXPECT_EQ(BlockBeginCol, 4);
    EXPECT_EQ(BlockEndCol, 7);
    CurrentBuffer.cursorCol = 2;
    // Four columns go, so the end moves from 7 to 3. The begin, 4, lies inside the deleted range
    // and falls back to the cursor's column 2.
    DeleteChars(4); // columns 2..5: the begin stops at the cursor
    EXPECT_EQ(BlockBeginCol, 2);
    EXPECT_EQ(BlockEndCol, 3);
    EXPECT_TRUE(BlockValid);
    CurrentBuffer.cursorCol = 1;
    // Columns 1-3 go and hold both marks, begin 2 and end 3, so both fall to column 1 and nothing
    // is left between them.
    DeleteChars(3);
    EXPECT_EQ(BlockBeginCol, 1);
    EXPECT_EQ(BlockEndCol, 1);
    EXPECT_FALSE(BlockValid) << "begin no longer before end";
}

TEST_F(CurrentLineTest, ColumnStepScrollsInsideTheWindowWidth)
{
    MakeFile("/t/a.txt", {""});
    CurrentWindow = 1; // a window exists; only its working copy is read
    WindowWork.width = 10;
    WindowWork.next = CurrentWindow;
    TextDirty = false;
    Type("0123456789");
    EXPECT_EQ(CurrentBuffer.cursorCol, 11);
    // The text column is the scroll offset plus the screen column: 11 = 1 + 10. Column 11 does not
    // fit in a width of 10, so the text scrolls by one and needs a redraw.
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 10);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 1);
    EXPECT_TRUE(TextDirty);
    // The result tells whether the cursor moved, not whether the column asked for was valid.
    EXPECT_TRUE(SetCursorColumn(1));
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 1);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 0);
    EXPECT_FALSE(SetCursorColumn(0)) << "cut to column 1, where the cursor already is";
}

TEST_F(CurrentLineTest, TrimmedLengthAndFirstNonBlank)
{
    MakeFile("/t/a.txt", {" \t ab \t ", "   ", ""});
    // Expanded, the tab fills columns 2-8, a space stands in 9 and "ab" in 10-11; the blanks after
    // it do not count.
    EXPECT_EQ(TrimmedLength(), 11);
    EXPECT_EQ(FirstNonBlank(), 10) << "the tab was expanded on load";
    MoveDown();
    // A line of nothing but blanks gives 0 for both. As columns start at 1, a caller can tell this
    // 0 from a real position.
    EXPECT_EQ(TrimmedLength(), 0);
    EXPECT_EQ(FirstNonBlank(), 0);
}

} // namespace
