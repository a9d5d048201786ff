/*
 * Runs the block commands on small texts and compares the lines, block marks, cursor and store
 * buffers they leave. A block goes from the marks into a store, "++sys1++" for Copy and Cut or a
 * buffer named by the caller, and from there back to the cursor, where the inserted text becomes
 * the new marked block. The store also records the kind of the block and how its end lay, which
 * the insertion needs to rebuild the line breaks. Further tests cover undelete, a full pool, tabs
 * and trailing blanks in the source, and wide characters.
 */
#include "base/command_runner.h"
#include "edit/block_commands.h"
#include "edit/block_shape.h"
#include "edit/block_transfer.h"
#include "edit_fixture.h"
#include "marked_block.h"
#include "screen_fixture.h"
#include "text/block_marks.h"
#include "text_test_support.h"

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Text = std::vector<std::string>;

// The lines of a buffer found by name; the current buffer stays current.
Text LinesNamed(const char* name)
{
    // The search makes the found buffer current, so the id is kept to switch back afterwards. A
    // name that isn't found gives no lines, the same result as an empty buffer.
    uint32_t current = CurrentBuffer.id;
    Text lines;
    if (FindBuffer(name) != 0)
        lines = text_test::LinesOf(CurrentBuffer);
    SwitchToBuffer(current);
    return lines;
}

FileBuffer StoredIn(const char* name)
{
    // Hands back a copy of the record, since CurrentBuffer describes another buffer after the
    // switch back. The name must exist, as the result of the search is not looked at.
    uint32_t current = CurrentBuffer.id;
    FindBuffer(name);
    FileBuffer record = CurrentBuffer;
    SwitchToBuffer(current);
    return record;
}

// Base of the transfer tests. The nine lines differ in length and text, so the expected results
// show which line a piece came from. ExpectBlock also requires the block to lie in the current
// buffer.
class BlockTransfer : public EditTest {
  protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Open({"line one", "line two", "line three", "line four", "the fifth line here", "sixth",
              "seventh line", "the eighth line", "ninth"});
    }
    void ExpectBlock(uint8_t kind, int32_t beginLine, int beginCol, int32_t endLine, int endCol)
    {
        EXPECT_EQ(BlockBufferId, CurrentBuffer.id);
        EXPECT_EQ(BlockKind, kind);
        EXPECT_EQ(BlockBeginLine, beginLine);
        EXPECT_EQ(BlockBeginCol, beginCol);
        EXPECT_EQ(BlockEndLine, endLine);
        EXPECT_EQ(BlockEndCol, endCol);
        EXPECT_TRUE(BlockValid);
    }
};

TEST_F(BlockTransfer, CopiedColumns3To6PasteAtColumn1AndStayMarked)
{
    At(1, 3);
    MarkBegin();
    At(1, 7);
    MarkEnd();
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(BlockBufferId, 0u) << "Copy unmarks";
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"ne o"}));
    EXPECT_EQ(CurrentBuffer.Modified, 0) << "the temporary splits are no change";
    At(3, 1);
    EXPECT_EQ(Paste(), 1);
    EXPECT_EQ(Lines()[2], "ne oline three");
    ExpectBlock(CharBlock, 3, 1, 3, 5);
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(Lines().size(), 9u);
}

TEST_F(BlockTransfer, CutFromTheMiddleOfLine5ToLine8JoinsHeadAndTail)
{
    MarkBlock(CharBlock, 5, 5, 8, 5);
    At(2, 1);
    EXPECT_EQ(Cut(), 1);
    EXPECT_EQ(Lines(), (Text{"line one", "line two", "line three", "line four", "the eighth line",
                             "ninth"}));
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"fifth line here", "sixth", "seventh line", "the "}));
    FileBuffer scrap = StoredIn("++sys1++");
    EXPECT_EQ(scrap.storedBlockKind, CharBlock);
    EXPECT_EQ(scrap.storedBlockEndKind, EndsInsideLine);
    EXPECT_EQ(BlockBufferId, 0u);
    EXPECT_EQ(CurrentBuffer.Modified, 1);

    // Pasted into the middle of a line it reads head, block, tail.
    At(2, 6);
    EXPECT_EQ(Paste(), 1);
    EXPECT_EQ(Lines(), (Text{"line one", "line fifth line here", "sixth", "seventh line", "the two",
                             "line three", "line four", "the eighth line", "ninth"}));
    ExpectBlock(CharBlock, 2, 6, 5, 5);
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 6);
    EXPECT_EQ(LinesNamed("++sys1++").size(), 4u) << "Paste keeps the scrap";
}

// How a character block's last line ends decides its stored end kind, and
// the insertion rebuilds it.
struct EndCase {
    const char* name;
    int32_t endLine;
    int endCol;
    uint8_t endKind;
    Text scrap;
    Text pasted; // pasted at line 1, column 5
};

class CharBlockEnds : public BlockTransfer, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CharBlockEnds, StoreAndPasteKeepTheShapeOfTheEnd)
{
    const EndCase& c = GetParam();
    MarkBlock(CharBlock, 2, 6, c.endLine, c.endCol);
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(LinesNamed("++sys1++"), c.scrap);
    EXPECT_EQ(StoredIn("++sys1++").storedBlockEndKind, c.endKind);
    EXPECT_EQ(Lines()[1], "line two") << "the copied text is whole again";
    At(1, 5);
    EXPECT_EQ(Paste(), 1);
    Text lines = Lines();
    // Only the lines the paste touches are compared; the rest of the text is cut off here.
    lines.resize(c.pasted.size());
    EXPECT_EQ(lines, c.pasted);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CharBlockEnds,
                         ::testing::Values(EndCase{"InsideTheLine",
                                                   3,
                                                   3,
                                                   EndsInsideLine,
                                                   {"two", "li"},
                                                   {"linetwo", "li one", "line two"}},
                                           EndCase{"RightAtTheTextEnd",
                                                   3,
                                                   11,
                                                   EndsInsideLine,
                                                   {"two", "line three"},
                                                   {"linetwo", "line three one", "line two"}},
                                           EndCase{"BeyondTheText",
                                                   3,
                                                   14,
                                                   EndsBeyondText,
                                                   {"two", "line three"},
                                                   {"linetwo", "line three", " one", "line two"}},
                                           EndCase{"WithTheLineEnd",
                                                   3,
                                                   BlockEndOfLine,
                                                   EndsWithLineEnd,
                                                   {"two", "line three"},
                                                   {"linetwo", "line three", " one"}},
                                           EndCase{"InColumn1OfTheNextLine",
                                                   4,
                                                   1,
                                                   EndsWithLineEnd,
                                                   {"two", "line three"},
                                                   {"linetwo", "line three", " one"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cutting keeps the cursor on its text, or puts it where the block was.
struct CutCursorCase {
    const char* name;
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    int32_t cursorLine;
    int cursorCol;
    int32_t line; // after the cut
    int col;
};

// The starting cursor may lie before, inside, beside or below the block. Text that moves takes the
// cursor along; a cursor on text that is cut goes to the block's begin.
class CutCursor : public BlockTransfer, public ::testing::WithParamInterface<CutCursorCase> {};

TEST_P(CutCursor, StaysOnTheSameText)
{
    const CutCursorCase& c = GetParam();
    MarkBlock(c.kind, c.beginLine, c.beginCol, c.endLine, c.endCol);
    At(c.cursorLine, c.cursorCol, 9);
    ASSERT_EQ(Cut(), 1);
    EXPECT_EQ(LineNo(), c.line);
    EXPECT_EQ(Col(), c.col);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CutCursor,
    ::testing::Values(
        CutCursorCase{"InsideACharBlockToItsBegin", CharBlock, 2, 3, 4, 4, 3, 5, 2, 3},
        CutCursorCase{"AfterTheEndOnTheEndLine", CharBlock, 2, 3, 4, 4, 4, 7, 2, 6},
        CutCursorCase{"BelowACharBlockUpByItsLinesLessOne", CharBlock, 2, 3, 4, 4, 7, 2, 5, 2},
        CutCursorCase{"LineAfterABlockThatTookTheLineEnd", CharBlock, 2, 3, 4, BlockEndOfLine, 5, 4,
                      2, 6},
        CutCursorCase{"BelowABlockThatTookTheLineEnd", CharBlock, 2, 3, 4, BlockEndOfLine, 7, 2, 4,
                      2},
        CutCursorCase{"BeforeTheBlockStays", CharBlock, 2, 3, 4, 4, 2, 2, 2, 2},
        CutCursorCase{"BelowALineBlock", LineBlock, 2, 1, 4, BlockEndOfLine, 6, 3, 3, 3},
        CutCursorCase{"InsideALineBlock", LineBlock, 2, 1, 4, BlockEndOfLine, 3, 5, 2, 1},
        CutCursorCase{"RightOfAColumnBlock", ColumnBlock, 2, 2, 4, 5, 3, 8, 3, 5},
        CutCursorCase{"InsideAColumnBlock", ColumnBlock, 2, 2, 4, 5, 3, 4, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTransfer, CutAboveTheCursorKeepsTheWindowOnTheSameLines)
{
    // Lines 3..5 show on rows 2..4 with the cursor on line 8, row 7.
    MarkBlock(LineBlock, 3, 1, 5, BlockEndOfLine);
    At(8, 1, 7);
    ASSERT_EQ(Cut(), 1);
    EXPECT_EQ(LineNo(), 5);
    EXPECT_EQ(Row(), 4);
    // A block above the window's top changes no row.
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    At(5, 1, 2);
    ASSERT_EQ(Cut(), 1);
    EXPECT_EQ(LineNo(), 4);
    EXPECT_EQ(Row(), 2);
}

// The block is "in" on both lines. Taking it out leaves "le two", and putting it back at column 3
// gives "lein two". Were the cursor moved to the block's begin in column 2, as Cut does, the text
// would come out unchanged.
TEST_F(BlockTransfer, MoveBlockInsideAColumnBlockKeepsTheColumn)
{
    MarkBlock(ColumnBlock, 2, 2, 3, 4);
    At(2, 3);
    EXPECT_EQ(MoveBlock(), 1);
    EXPECT_EQ(Lines()[1], "lein two");
    EXPECT_EQ(Lines()[2], "lein three");
    ExpectBlock(ColumnBlock, 2, 3, 3, 5);
}

TEST_F(BlockTransfer, CopyBlockOfLinesGoesBelowTheCursorLineAndEmptiesTheWorkBuffer)
{
    MarkBlock(LineBlock, 1, 1, 2, BlockEndOfLine);
    At(4, 3);
    EXPECT_EQ(CopyBlock(), 1);
    EXPECT_EQ(Lines(),
              (Text{"line one", "line two", "line three", "line four", "line one", "line two",
                    "the fifth line here", "sixth", "seventh line", "the eighth line", "ninth"}));
    ExpectBlock(LineBlock, 5, 1, 6, BlockEndOfLine);
    EXPECT_EQ(LineNo(), 4);
    EXPECT_EQ(Col(), 3);
    EXPECT_TRUE(LinesNamed("++sys2++").empty());
}

// The two lines take numbers 4 and 5 and push "line four" down to 6. The cursor keeps its line
// number, so it now stands on the first inserted line.
TEST_F(BlockTransfer, PasteLinesAboveInsertsALineBlockAboveTheCursorLine)
{
    Settings.PasteLinesAbove = 1;
    MarkBlock(LineBlock, 1, 1, 2, BlockEndOfLine);
    At(4, 3);
    EXPECT_EQ(CopyBlock(), 1);
    Text lines = Lines();
    lines.resize(6);
    EXPECT_EQ(lines,
              (Text{"line one", "line two", "line three", "line one", "line two", "line four"}));
    ExpectBlock(LineBlock, 4, 1, 5, BlockEndOfLine);
    EXPECT_EQ(LineNo(), 4);
}

// The copy goes below "line four", then the originals above it disappear. Both the new block and
// the cursor therefore move up by two: the block from 5 and 6 to 3 and 4, the cursor from 4 to 2.
TEST_F(BlockTransfer, MoveBlockOfLinesDownTakesThemOut)
{
    MarkBlock(LineBlock, 1, 1, 2, BlockEndOfLine);
    At(4, 1);
    EXPECT_EQ(MoveBlock(), 1);
    Text lines = Lines();
    lines.resize(5);
    EXPECT_EQ(lines,
              (Text{"line three", "line four", "line one", "line two", "the fifth line here"}));
    ExpectBlock(LineBlock, 3, 1, 4, BlockEndOfLine);
    EXPECT_EQ(LineNo(), 2) << "the cursor stays on its text";
}

TEST_F(BlockTransfer, CopyOverOfThreeColumnsPadsShortLines)
{
    MarkBlock(ColumnBlock, 1, 1, 2, 4); // "lin" twice
    At(6, 8);                           // "sixth" is 5 long; lines 7.. are longer
    EXPECT_EQ(CopyOver(), 1);
    // The line is 5 long and the block starts in column 8, so columns 6 and 7 are filled with
    // blanks first.
    EXPECT_EQ(Lines()[5], "sixth  lin");
    // Columns 8 to 10, which held " li", are replaced and the line keeps its length of 12.
    EXPECT_EQ(Lines()[6], "seventhlinne");
    ExpectBlock(ColumnBlock, 6, 8, 7, 11);
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    EXPECT_EQ(CopyOver(), 0) << "column blocks only";
}

TEST_F(BlockTransfer, AColumnBlockPastedPastTheLastLineAddsLines)
{
    MarkBlock(ColumnBlock, 1, 6, 3, 9); // "one", "two", "thr"
    Copy();
    At(8, 3);
    EXPECT_EQ(Paste(), 1);
    EXPECT_EQ(Lines().size(), 10u);
    EXPECT_EQ(Lines()[7], "thonee eighth line");
    EXPECT_EQ(Lines()[8], "nitwonth");
    EXPECT_EQ(Lines()[9], "  thr");
    ExpectBlock(ColumnBlock, 8, 3, 10, 6);
    // PasteOver writes over the text instead.
    At(1, 1);
    // The scrap still holds the three pieces after the first paste. Written over columns 1 to 3
    // they replace "lin" and leave the "e" that follows.
    EXPECT_EQ(PasteOver(), 1);
    EXPECT_EQ(Lines()[0], "onee one");
    EXPECT_EQ(Lines()[2], "thre three");
}

TEST_F(BlockTransfer, DeleteBlockKeepsTheNewestLinesWithinTheUndeleteLimit)
{
    Settings.UndeleteLimit = 5;
    MarkBlock(LineBlock, 2, 1, 8, BlockEndOfLine);
    EXPECT_EQ(DeleteBlock(), 1);
    EXPECT_EQ(Lines(), (Text{"line one", "ninth"}));
    EXPECT_EQ(BlockBufferId, 0u);
    At(2, 1);
    for (const char* expected :
         {"the eighth line", "seventh line", "sixth", "the fifth line here", "line four"}) {
        ASSERT_EQ(UnDeleteLine(), 1);
        EXPECT_EQ(Line(), expected);
    }
    EXPECT_EQ(UnDeleteLine(), 0) << "the two oldest lines went over the limit";
}

TEST_F(BlockTransfer, DeleteBlockOfCharactersLeavesEachPieceAsAWholeLine)
{
    MarkBlock(CharBlock, 1, 6, 2, 5);
    EXPECT_EQ(DeleteBlock(), 1);
    EXPECT_EQ(Lines()[0], "line  two");
    At(5, 1);
    UnDeleteLine();
    EXPECT_EQ(Line(), "line");
    UnDeleteLine();
    EXPECT_EQ(Line(), "one");
}

// The fallback stores the cursor line as a line block, so a later paste handles it as a whole
// line. With the setting off, the commands return 0 and leave the text as it is.
TEST_F(BlockTransfer, WithoutABlockCopyAndCutTakeTheCursorLine)
{
    At(3, 4);
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"line three"}));
    EXPECT_EQ(StoredIn("++sys1++").storedBlockKind, LineBlock);
    EXPECT_EQ(Cut(), 1);
    EXPECT_EQ(Lines()[2], "line four");
    Settings.BlockDefaultsToLine = 0;
    EXPECT_EQ(Copy(), 0);
    EXPECT_EQ(Cut(), 0);
    EXPECT_EQ(Lines().size(), 8u);
    EXPECT_EQ(CopyBlock(), 0);
}

// The first store creates the buffer and the second appends to it, so the count of named buffers
// rises by one only. The appended column piece becomes another line below the stored one.
TEST_F(BlockTransfer, NamedBuffersKeepTheirTextAndAppend)
{
    int named = NamedBufferCount;
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    EXPECT_TRUE(StoreBlock("mine", StoreKeepMarked));
    EXPECT_EQ(BlockBufferId, CurrentBuffer.id) << "kept marked";
    MarkBlock(ColumnBlock, 2, 1, 2, 5);
    EXPECT_TRUE(StoreBlock("mine", StoreAppend | StoreKeepMarked));
    EXPECT_EQ(LinesNamed("mine"), (Text{"line one", "line"}));
    EXPECT_EQ(NamedBufferCount, named + 1);
    At(9, 1);
    EXPECT_TRUE(InsertBuffer("mine", InsertKeepMarked | InsertColumns));
    EXPECT_TRUE(InsertBuffer("mine", InsertKeepMarked | InsertColumns));
    // Two insertions in a row check that the source is not emptied, unlike the work buffer that
    // CopyBlock uses.
    EXPECT_EQ(LinesNamed("mine").size(), 2u) << "inserting leaves a named buffer as it was";
    EXPECT_FALSE(InsertBuffer("nothing", InsertKeepMarked));
}

// Storing into a file's buffer would overwrite the user's text, so both calls must refuse. After
// each refusal the other file must still be current, or later commands would act on the wrong
// text.
TEST_F(BlockTransfer, ABufferNamedLikeAFileIsNeverAStoreOrASource)
{
    ASSERT_NE(MakeBuffer(FileKind, "/tmp/other.txt"), 0u);
    CurrentBuffer.Loaded = 1;
    // The first argument is the length of the text, 5 for "other", not a line number.
    InsertLineAfter(5, reinterpret_cast<const uint8_t*>("other"));
    uint32_t other = CurrentBuffer.id;
    MoveToLine(1);
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    EXPECT_FALSE(StoreBlock("/tmp/file.txt", StoreKeepMarked));
    EXPECT_EQ(CurrentBuffer.id, other);
    EXPECT_FALSE(InsertBuffer("/tmp/file.txt", InsertKeepMarked));
    EXPECT_EQ(CurrentBuffer.id, other);
    EXPECT_EQ(Lines(), (Text{"other"}));
    // The scrap's own name is an ordinary store.
    EXPECT_TRUE(StoreBlock("++sys1++", StoreKeepMarked));
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"other"}));
}

// The block lies in the first file while the cursor is in the second, at column 6 right after
// "other". The copy marks the new text in the second file and leaves the first one unchanged.
TEST_F(BlockTransfer, TheBlockOfAnotherFileIsCopiedToTheCursor)
{
    MarkBlock(CharBlock, 1, 1, 1, 5);
    uint32_t first = CurrentBuffer.id;
    ASSERT_NE(MakeBuffer(FileKind, "/tmp/other.txt"), 0u);
    CurrentBuffer.Loaded = 1;
    InsertLineAfter(5, reinterpret_cast<const uint8_t*>("other"));
    MoveToLine(1);
    SetColumn(6);
    EXPECT_EQ(CopyBlock(), 1);
    EXPECT_EQ(Lines(), (Text{"otherline"}));
    EXPECT_EQ(BlockBufferId, CurrentBuffer.id);
    SwitchToBuffer(first);
    EXPECT_EQ(Lines()[0], "line one");
}

// Cut has to store the block before it removes anything. If the store fails for lack of room, it
// must return 0, report the shortage and leave every line in place.
TEST_F(BlockTransfer, AFullPoolLosesNoText)
{
    // The scrap is opened while there is still room, so Cut finds it in place.
    ASSERT_NE(OpenBuffer(SystemKind, "++sys1++"), 0u);
    SwitchToBuffer(1 + 1); // the file, made after its undelete buffer
    MarkBlock(CharBlock, 2, 3, 4, 4);
    Text before = Lines();
    std::vector<std::pair<PoolAddr, size_t>> taken;
    // Takes blocks of each size until none is left, then halves the size, down to 8 bytes. Larger
    // pieces go first, and the smaller sizes use up the remaining gaps.
    for (size_t size = 4096; size >= 8; size /= 2)
        for (PoolAddr block = PoolAlloc(size); block != NullAddr; block = PoolAlloc(size))
            taken.push_back({block, size});
    EXPECT_EQ(Cut(), 0);
    EXPECT_GT(OutOfMemoryReports, 0);
    // Each block goes back with the size it was taken with, which is why the list keeps both.
    for (auto [block, size] : taken)
        PoolFree(block, size);
    EXPECT_EQ(Lines(), before);
}

// A stored character block leaves the lines it comes from exactly as they
// were: their tabs, their trailing blanks, the file's modified flag.
// Tabs at the width of 8 and blanks at the ends, so that any rewrite of a
// source line shows.
const Text Source = {"\tfoo bar  ", "mid\tline ", "\tend  ", "after"};

struct BlockCase {
    const char* name;
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    Text stored; // the ends as they show, the middle lines as stored
};

// A tab at the start of a line shows as eight blanks.
const std::string Tab = "        ";

const BlockCase Blocks[] = {
    {"Column1ToInside", CharBlock, 1, 1, 3, 11, {Tab + "foo bar  ", "mid\tline ", Tab + "en"}},
    {"InsideToInside", CharBlock, 1, 12, 2, 4, {" bar  ", "mid"}},
    {"WithTheLineEnd", CharBlock, 1, 13, 3, BlockEndOfLine, {"bar  ", "mid\tline ", Tab + "end  "}},
    {"EndInColumn1OfTheNextLine", CharBlock, 2, 2, 3, 1, {"id     line "}},
    {"InsideOneLine", InclusiveCharBlock, 3, 9, 3, 13, {"end "}},
    {"EndBeyondTheText", CharBlock, 2, 5, 3, 20, {"    line ", Tab + "end  "}},
    {"BeginBeyondTheText", CharBlock, 1, 30, 2, 3, {"", "mi"}},
};

// One command that stores or copies a block. With a target the stored lines can be compared;
// without one the block lands in the source file itself.
struct StoreCommand {
    const char* name;
    CommandId command;
    const char* keys;   // the answer to its prompt
    const char* target; // where the block goes; null when it is inserted at once
};

const StoreCommand Commands[] = {
    {"Copy", CommandId::Copy, "", "++sys1++"},
    {"StoreToBuffer", CommandId::StoreToBuffer, "kept<Enter>", "kept"},
    {"AppendToBuffer", CommandId::AppendToBuffer, "kept<Enter>", "kept"},
    {"CopyBlock", CommandId::CopyBlock, "", nullptr},
};

// GoogleTest finds this overload through the namespace of the argument type and uses it in failure
// messages. Without it the parameter would appear as raw bytes.
void PrintTo(const BlockCase& block, std::ostream* out)
{
    *out << block.name;
}
void PrintTo(const StoreCommand& store, std::ostream* out)
{
    *out << store.name;
}

class CharBlockStore : public ScreenFixture,
                       public ::testing::WithParamInterface<std::tuple<BlockCase, StoreCommand>> {};

// Runs each of the 7 blocks with each of the 4 commands. The lines are appended directly and
// compared afterwards byte for byte, so a tab turned into blanks or a lost trailing blank fails
// the test.
TEST_P(CharBlockStore, LeavesTheSourceLinesAsTheyWere)
{
    const auto& [block, store] = GetParam();
    CurrentBuffer.Loaded = 1;
    for (const std::string& line : Source)
        AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                     CurrentBufferRecord);
    // Clears the flag after the text is built, so that a later change of it can only come from the
    // command.
    CurrentBuffer.Modified = 0;
    MoveToLine(4);
    BlockBufferId = CurrentBuffer.id;
    BlockKind = block.kind;
    BlockBeginLine = block.beginLine;
    BlockBeginCol = block.beginCol;
    BlockEndLine = block.endLine;
    BlockEndCol = block.endCol;
    BlockValid = BlockCheck();

    Keys(store.keys);
    EXPECT_EQ(RunCommand(store.command), 1);
    CommitLine();
    Text lines = text_test::Lines();
    lines.resize(3);
    EXPECT_EQ(lines, Text(Source.begin(), Source.begin() + 3));
    // CopyBlock changes this file on purpose, so neither the modified flag nor a store can be
    // checked for it.
    if (store.target == nullptr)
        return;
    EXPECT_EQ(CurrentBuffer.Modified, 0);
    EXPECT_EQ(LinesNamed(store.target), block.stored);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CharBlockStore,
                         ::testing::Combine(::testing::ValuesIn(Blocks),
                                            ::testing::ValuesIn(Commands)),
                         [](const auto& info) {
                             // Joins both names, such as "Column1ToInside" and "Copy", since test
                             // names must be unique and may hold no blanks.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace

namespace {

// Block tests on UTF-8 text, where bytes and columns differ: the characters 日 and 本 take three
// bytes and two columns each.
class Utf8Blocks : public EditTest {
  protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

// a(1) 日(2-3) b(4) c(5) / 0-6 / x(1) y(2) 本(3-4) z(5): columns 3 and 4.
TEST_F(Utf8Blocks, AColumnBlockEdgeInsideAWideCharacterTakesAllOfIt)
{
    // The literal is split because a hex escape runs on over every hex digit: "b" and "c" right
    // after \xA5 would be read as part of it.
    Open({"a\xE6\x97\xA5"
          "bc",
          "0123456",
          "xy\xE6\x9C\xAC"
          "z"});
    MarkBlock(ColumnBlock, 1, 3, 3, 5);
    EXPECT_EQ(Cut(), 1);
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"\xE6\x97\xA5"
                                            "b",
                                            "23", "\xE6\x9C\xAC"}));
    EXPECT_EQ(Lines(), (Text{"ac", "01456", "xyz"}));
    At(1, 2);
    EXPECT_EQ(Paste(), 1);
    // Put in at column 2, the first line gets its old text back, while the other two show their
    // pieces moved to the left.
    EXPECT_EQ(Lines(), (Text{"a\xE6\x97\xA5"
                             "bc",
                             "0231456",
                             "x\xE6\x9C\xAC"
                             "yz"}));
}

// The block "X" / "Y" put in column 2 over "abc" / "日b": column 2 of the
// second line is 日's tail, and the block still goes in column 2 there.
TEST_F(Utf8Blocks, AColumnBlockPutOnAWideCharactersTailStaysInItsColumns)
{
    // Each case gives a command and the first two lines it should leave. In both, column 1 of the
    // second line turns into a blank so that "Y" can stand in column 2.
    struct Case {
        int16_t (*command)();
        Text after;
    };
    const Case cases[] = {
        {Paste,
         {"aXbc", " Y\xE6\x97\xA5"
                  "b"}},            // the character goes after the block
        {CopyOver, {"aXc", " Yb"}}, // the character is covered
    };
    for (const Case& c : cases) {
        // A fresh editor for each command keeps the text, marks and scrap of the one before out of
        // the result. The encoding has to be set again after it.
        StartEditor(4 << 20, nullptr);
        Settings.Encoding = EncodingUtf8;
        Open({"abc",
              "\xE6\x97\xA5"
              "b",
              "X", "Y"});
        MarkBlock(ColumnBlock, 3, 1, 4, 2);
        // Paste reads the scrap, so the block must be copied first. CopyOver takes the marked
        // block directly, and since Copy unmarks it, copying there would leave nothing to work on.
        if (c.command == Paste) {
            ASSERT_EQ(Copy(), 1);
        }
        At(1, 2);
        EXPECT_EQ(c.command(), 1);
        EXPECT_EQ(Lines(), (Text{c.after[0], c.after[1], "X", "Y"}));
        EXPECT_EQ(BlockKind, ColumnBlock);
        EXPECT_EQ(BlockBeginLine, 1);
        EXPECT_EQ(BlockBeginCol, 2);
        EXPECT_EQ(BlockEndLine, 2);
        EXPECT_EQ(BlockEndCol, 3);
    }
}

// é stands in column 4, the blank in 5 and 日 in 6 and 7, so the marks at 4 and 8 cover four
// columns but six bytes. Counting bytes as columns would split a character.
TEST_F(Utf8Blocks, ACharacterBlockCopiesCharactersWhole)
{
    Open({"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC!"});
    At(1, 4);
    MarkBegin();
    At(1, 8); // after é, the blank and 日
    MarkEnd();
    EXPECT_EQ(Copy(), 1);
    EXPECT_EQ(LinesNamed("++sys1++"), (Text{"\xC3\xA9 \xE6\x97\xA5"}));
    At(1, 1);
    EXPECT_EQ(Paste(), 1);
    EXPECT_EQ(Lines(), (Text{"\xC3\xA9 \xE6\x97\xA5"
                             "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC!"}));
}

} // namespace
