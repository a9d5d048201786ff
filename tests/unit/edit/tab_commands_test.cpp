// Tab and BackTab with smart tabs and block shifting, the line shifts, and
// the tab widths and C mode a buffer takes from its name.

#include "edit_fixture.h"
#include "marked_block.h"
#include "text/block_marks.h"
#include "text/tab_widths.h"

namespace {

using Lines_t = std::vector<std::string>;
using TabTest = EditTest;

// One key press on a one-line buffer. Columns count from 1, and insert chooses between insert mode
// (1), where the key may change the text, and overtype (0), where only the cursor moves.
struct TabCase {
    const char* name;
    int16_t (*command)();
    uint8_t insert;
    std::string before;
    int col;
    std::string after;
    int colAfter;
};

class TabKeyTest : public EditTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabKeyTest, MovesToTheTabStop)
{
    const TabCase& c = GetParam();
    Settings.InsertMode = c.insert;
    // Several cases start or end with trailing blanks, such as the 16 blanks of InsertPastTheText,
    // so stripping is off to keep them comparable.
    Settings.StripTrailingSpaces = 0;
    Open({c.before});
    At(1, c.col);
    EXPECT_EQ(c.command(), 1);
    EXPECT_EQ(Line(), c.after);
    EXPECT_EQ(Col(), c.colAfter);
}

// The stops expected here are columns 1, 9 and 17. Tab from column 4 goes to 9, putting five
// blanks before the x. BackTab in overtype goes to the nearest stop on the left, 12 to 9 and 9 to
// 1. In insert mode it also deletes the blanks it passes and ends early on a character: in "abcd
// x" from column 7 both blanks go and the cursor rests on the d in column 4. Past the end of the
// text there is nothing to delete, so "ab" stays as it is.
const TabCase TabCases[] = {
    {"InsertFromColumn1", Tab, 1, "x", 1, "        x", 9},
    {"InsertFromColumn4", Tab, 1, "abcx", 4, "abc     x", 9},
    {"InsertPastTheText", Tab, 1, "", 9, std::string(16, ' '), 17},
    {"OvertypeOnlyMoves", Tab, 0, "abcdefghij", 4, "abcdefghij", 9},
    {"BackOvertypeFrom12", BackTab, 0, "", 12, "", 9},
    {"BackOvertypeFrom9", BackTab, 0, "", 9, "", 1},
    {"BackOvertypeFrom1", BackTab, 0, "", 1, "", 1},
    {"BackInsertDeletesTheBlanks", BackTab, 1, "ab      ", 9, "ab", 2},
    {"BackInsertStopsAtText", BackTab, 1, "abcd  x", 7, "abcdx", 4},
    {"BackInsertFromPastTheText", BackTab, 1, "ab", 12, "ab", 9},
    {"BackInsertUpToColumn1", BackTab, 1, "   x", 4, "x", 1},
};

INSTANTIATE_TEST_SUITE_P(Stops, TabKeyTest, ::testing::ValuesIn(TabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabTest, WithoutTabsExpandTabTypesATabCharacter)
{
    Settings.TabsExpand = 0;
    Open({"ab"});
    At(1, 2);
    Tab();
    // The tab stays one character in the line and takes one column here, so the cursor moves from
    // 2 to 3 and not to the stop at 9.
    EXPECT_EQ(Line(), "a\tb");
    EXPECT_EQ(Col(), 3);
}

TEST_F(TabTest, AWidthOf0IsTakenAs8)
{
    Open({""});
    // A width of 0 gives no stops to move between. The columns 9 and 1 below are those a width of
    // 8 gives.
    CurrentBuffer.CursorTabWidth = 0;
    Tab();
    EXPECT_EQ(Col(), 9);
    BackTab();
    EXPECT_EQ(Col(), 1);
}

struct SmartCase {
    const char* name;
    Lines_t lines; // the cursor goes on the last one
    int col;
    uint8_t cMode;
    int colAfter;
};

class SmartTabTest : public EditTest, public ::testing::WithParamInterface<SmartCase> {};

TEST_P(SmartTabTest, GoesToTheNextWordStartAbove)
{
    const SmartCase& c = GetParam();
    Settings.SmartTabs = 1;
    Open(c.lines);
    CurrentBuffer.CMode = c.cMode;
    int32_t last = int32_t(c.lines.size());
    // The line is put on the screen row of the same number, so the checks after Tab also show that
    // searching the lines above moved neither the line nor the row.
    At(last, c.col, int(last));
    Tab();
    EXPECT_EQ(Col(), c.colAfter);
    EXPECT_EQ(LineNo(), last);
    EXPECT_EQ(Row(), int(last));
}

// In "abc    second" the second word starts in column 8, which is where Tab goes from column 1 or
// 5, looking past empty and all-blank lines to find it. In "abc de" no word starts after column 5,
// so the stop is column 7, just past the text. Where the line above ends left of the cursor, where
// there is no line above, or in C mode, the plain tab stop at 9 is used.
const SmartCase SmartCases[] = {
    {"ToTheSecondWord", {"abc    second", ""}, 1, 0, 8},
    {"FromInsideTheGap", {"abc    second", "x"}, 5, 0, 8},
    {"OverBlankLines", {"abc    second", "", "   ", ""}, 1, 0, 8},
    {"PastTheLastWordsFirstLetter", {"abc de", ""}, 5, 0, 7},
    {"TheLineAboveEndsLeftOfTheCursor", {"abc", ""}, 5, 0, 9},
    {"NotInCMode", {"abc    second", ""}, 1, 1, 9},
    {"NoLineAbove", {""}, 1, 0, 9},
};

INSTANTIATE_TEST_SUITE_P(Above, SmartTabTest, ::testing::ValuesIn(SmartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabTest, SmartTabsInOvertypeOnlyMove)
{
    Settings.SmartTabs = 1;
    Settings.InsertMode = 0;
    Open({"abc    second", "wxyz"});
    At(2, 1, 2);
    Tab();
    EXPECT_EQ(Col(), 8);
    // The column comes from the line above as in insert mode, but no blanks are put into the text.
    EXPECT_EQ(Line(), "wxyz");
}

void MarkLines(int32_t first, int32_t last)
{
    MarkBlock(LineBlock, first, 1, last, BlockEndOfLine);
}

TEST_F(TabTest, ShiftsWorkOnTheCursorLineAlone)
{
    Open({"abc", "  def", "ghi"});
    At(2, 4, 2);
    // One shift right and two left add up to one blank less, so "  def" becomes " def". The cursor
    // column stays at 4 although the text moves under it.
    EXPECT_EQ(ShiftRight(), 1);
    EXPECT_EQ(ShiftLeft(), 1);
    EXPECT_EQ(ShiftLeft(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"abc", " def", "ghi"}));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 4);
    EXPECT_EQ(Row(), 2);
    At(1, 1);
    ShiftLeft(); // whatever stands in column 1 goes
    EXPECT_EQ(Lines(), (Lines_t{"bc", " def", "ghi"}));
}

TEST_F(TabTest, ShiftsWorkOnTheBlockLinesWhenTheCursorIsAmongThem)
{
    Open({"a", "b", "c", "d"});
    MarkLines(2, 3);
    At(3, 1, 3);
    ShiftRight();
    EXPECT_EQ(Lines(), (Lines_t{"a", " b", " c", "d"}));
    At(4, 1, 4); // outside the block: the cursor line only
    ShiftRight();
    EXPECT_EQ(Lines(), (Lines_t{"a", " b", " c", " d"}));
    EXPECT_EQ(LineNo(), 4);
}

TEST_F(TabTest, ACharacterBlockEndingInColumn1LeavesItsLastLineAlone)
{
    Open({"a", "b", "c"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = CharBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 1;
    BlockEndLine = 3;
    BlockEndCol = 1;
    At(2, 1, 2);
    ShiftRight();
    EXPECT_EQ(Lines(), (Lines_t{" a", " b", "c"}));
}

TEST_F(TabTest, AColumnBlockShiftsOnlyItsColumns)
{
    Open({"abcdef", "ab"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 2;
    BlockEndLine = 2;
    BlockEndCol = 4;
    At(1, 2);
    ShiftRight();
    EXPECT_EQ(Lines(), (Lines_t{"a bdef", "a b"}));
    ShiftLeft();
    EXPECT_EQ(Lines(), (Lines_t{"ab def", "ab"}));
}

TEST_F(TabTest, TabShiftsTheBlockByOneTabWidth)
{
    Settings.TabShiftsBlock = 1;
    Open({"a", "b", "c"});
    // A width other than 8 shows that the shift follows the buffer's cursor tab width: four blanks
    // for one Tab, where ShiftRight adds a single one.
    CurrentBuffer.CursorTabWidth = 4;
    MarkLines(1, 2);
    At(2, 1, 2);
    EXPECT_EQ(Tab(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"    a", "    b", "c"}));
    EXPECT_EQ(BackTab(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "b", "c"}));
}

struct NameCase {
    const char* name;
    uint8_t detect;
    uint8_t cMode;
};

class CModeNameTest : public EditTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(CModeNameTest, TheExtensionDecides)
{
    // The setting has to be in place before Open, since the buffer gets its C mode there from the
    // name it is given.
    Settings.CModeDetect = GetParam().detect;
    Open({""}, 10, 80, GetParam().name);
    EXPECT_EQ(CurrentBuffer.CMode, GetParam().cMode);
}

INSTANTIATE_TEST_SUITE_P(Names, CModeNameTest,
                         ::testing::Values(NameCase{"/src/a.cpp", 1, 1},
                                           NameCase{"/src/a.CPP", 1, 0},
                                           NameCase{"/src/a.cpp", 0, 0}, NameCase{"/src/a.c", 1, 1},
                                           NameCase{"/src/a.pp", 1, 1},
                                           NameCase{"/src/a.txt", 1, 0}, NameCase{"/src/a.", 1, 0},
                                           NameCase{"/src.c/a", 1, 0}));

TEST_F(TabTest, CModeBuffersTypeBracesByTheirIndentation)
{
    Settings.CModeDetect = 1;
    Open({"{"}, 10, 80, "/src/main.c");
    At(1, 2);
    // Return after the opening brace indents the new line by 8, so "x;" starts in column 9. The
    // next Return keeps that indentation, and typing the closing brace takes it away again,
    // leaving the brace in column 1.
    Return();
    Type("x;");
    Return();
    Type("}");
    EXPECT_EQ(Lines(), (Lines_t{"{", "        x;", "}"}));
}

TEST_F(TabTest, CModeBracesInsideAShiftingBlockIndentOnlyTheirLine)
{
    Settings.CModeDetect = 1;
    Settings.TabShiftsBlock = 1;
    Open({"{", "        ", "z"}, 10, 80, "/src/main.c");
    // With TabShiftsBlock on, a Tab or BackTab with the cursor in this block would shift all of
    // its lines. Typing the closing brace must unindent its own line only, so "x;" has to keep its
    // 8 blanks.
    MarkLines(1, 3);
    At(1, 2);
    Return();
    Type("x;");
    // The Return above pushed the line of 8 blanks down from 2 to 3. Column 9 is just past those
    // blanks.
    At(3, 9, 3);
    Type("}");
    EXPECT_EQ(Lines(), (Lines_t{"{", "        x;", "}", "z"}));
}

} // namespace
