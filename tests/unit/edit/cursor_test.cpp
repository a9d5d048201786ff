// The cursor primitives and the movement commands: where the cursor and
// the window's view end up after each move.

#include "edit_fixture.h"

namespace {

// The numbers start at 1, so the text of a line tells its line number. A count of 0 gives an empty
// list.
std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("line " + std::to_string(i));
    }
    return lines;
}

using CursorMoveTest = EditTest;

TEST_F(CursorMoveTest, CursorRightGoesPastTheTextAndStopsInColumn512)
{
    Open({"ab"});
    At(1, 3);
    // CursorKey() takes its direction from the current event. The command stays set, so the second
    // call below moves right as well.
    CurrentEvent.command = CommandId::CursorRight;
    EXPECT_EQ(CursorKey(), 1);
    EXPECT_EQ(Col(), 4);
    At(1, 512);
    EXPECT_EQ(CursorKey(), 0);
    EXPECT_EQ(Col(), 512);
}

// The rule behind the numbers is column = scrollOffset + cursorScreenCol. Column 100 in an
// 80-column window gives 20 + 80, column 90 then fits as 20 + 70, and column 5 scrolls back to 4 +
// 1.
TEST_F(CursorMoveTest, SetColumnScrollsTheViewAtTheWindowEdges)
{
    Open({"x"}, 10, 80);
    EXPECT_TRUE(SetColumn(100));
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 80);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 20);
    EXPECT_TRUE(TextDirty);
    // Cleared by hand, because the scroll above has set it and the next check must see whether
    // this move sets it again.
    TextDirty = false;
    EXPECT_TRUE(SetColumn(90)); // still inside the view: no scroll
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 70);
    EXPECT_FALSE(TextDirty);
    EXPECT_TRUE(SetColumn(5));
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 1);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 4);
    // The cursor is in column 5 already, and false reports that nothing moved. Column 0 below is
    // raised to 1, which is a move.
    EXPECT_FALSE(SetColumn(5));
    EXPECT_TRUE(SetColumn(0));
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 0);
}

// One command run from a given line and window row. The first line shown follows from the two as
// line - row + 1.
struct PageCase {
    const char* name;
    int32_t line;
    int row;
    int16_t (*command)();
    int16_t result;
    int32_t lineAfter;
    int rowAfter;
};

class PageTest : public EditTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTest, KeepsTheRowAndTheFirstLineInTheFile)
{
    const PageCase& c = GetParam();
    Open(Numbered(40), 10);
    At(c.line, 1, c.row);
    EXPECT_EQ(c.command(), c.result);
    EXPECT_EQ(LineNo(), c.lineAfter);
    EXPECT_EQ(Row(), c.rowAfter);
}

const PageCase PageCases[] = {
    {"UpWhenTheWindowStartsAtLine1", 5, 5, PageUp, 1, 1, 1},
    {"UpByNineLines", 30, 4, PageUp, 1, 21, 4},
    {"UpStopsWhereTheFirstLineIs1", 12, 4, PageUp, 1, 4, 4},
    {"UpOnLine1Row1", 1, 1, PageUp, 0, 1, 1},
    {"DownByNineLines", 5, 5, PageDown, 1, 14, 5},
    {"DownStopsAtTheLastLine", 35, 5, PageDown, 1, 40, 5},
    {"DownOnTheLastLineMovesItToTheTop", 40, 7, PageDown, 0, 40, 1},
    {"HalfDown", 5, 5, HalfPageDown, 1, 10, 5},
    {"HalfUp", 30, 4, HalfPageUp, 1, 25, 4},
    {"LineDownOnTheLastLineKeepsTheRow", 40, 7, LineDown, 0, 40, 7},
    {"LineUpKeepsTheRow", 30, 4, LineUp, 1, 29, 4},
    {"LineUpWhenLine1IsShown", 4, 4, LineUp, 0, 4, 4},
    {"ScrollDownMovesTheTextUp", 20, 5, ScrollDown, 1, 20, 4},
    {"ScrollDownOnRow1GoesDown", 20, 1, ScrollDown, 1, 21, 1},
    {"ScrollUpMovesTheTextDown", 20, 5, ScrollUp, 1, 20, 6},
    {"ScrollUpOnTheBottomRowGoesUp", 20, 10, ScrollUp, 1, 19, 10},
    {"ScrollUpCannotShowLinesBeforeLine1", 3, 3, ScrollUp, 1, 3, 3},
    {"BeginFile", 30, 4, BeginFile, 1, 1, 1},
    {"EndFileLeavesTheLastLineOnTheSecondLastRow", 5, 5, EndFile, 1, 40, 9},
    {"BeginWindow", 30, 4, BeginWindow, 1, 27, 1},
    {"BeginWindowOnRow1", 30, 1, BeginWindow, 0, 30, 1},
    {"EndWindow", 30, 4, EndWindow, 1, 36, 10},
    {"EndWindowStopsAtTheLastLine", 38, 4, EndWindow, 1, 40, 6},
    {"EndWindowOnTheLastLine", 40, 4, EndWindow, 0, 40, 4},
    {"ScrollToBottom", 30, 4, ScrollToBottom, 1, 30, 10},
    {"ScrollToBottomNearLine1", 6, 4, ScrollToBottom, 1, 6, 6},
    {"ScrollToCenterCountsTheStatusRow", 30, 1, ScrollToCenter, 1, 30, 5},
    {"ScrollToTop", 30, 4, ScrollToTop, 1, 30, 1},
};

INSTANTIATE_TEST_SUITE_P(Moves, PageTest, ::testing::ValuesIn(PageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorMoveTest, CursorDownOnTheLastLineInTheBottomRowScrollsAndFails)
{
    Open(Numbered(12), 10);
    At(12, 1, 10);
    CurrentEvent.command = CommandId::CursorDown;
    EXPECT_EQ(CursorKey(), 0);
    EXPECT_EQ(LineNo(), 12);
    // The line stays 12 but the text scrolls up by one, which takes the cursor from row 10 to row
    // 9. From row 5, below, nothing scrolls.
    EXPECT_EQ(Row(), 9);
    At(12, 1, 5);
    EXPECT_EQ(CursorKey(), 0);
    EXPECT_EQ(Row(), 5);
}

TEST_F(CursorMoveTest, StepsAtTheWindowEdgesScrollTheText)
{
    Open(Numbered(12), 10);
    At(10, 1, 10);
    EXPECT_TRUE(StepDown());
    EXPECT_EQ(Row(), 10);
    EXPECT_TRUE(TextDirty);
    // On row 1 there is no row to go up to, so the text scrolls and the row stays. From row 3 the
    // cursor itself moves and the text need not be redrawn.
    At(5, 1, 1);
    EXPECT_TRUE(StepUp());
    EXPECT_EQ(LineNo(), 4);
    EXPECT_EQ(Row(), 1);
    EXPECT_TRUE(TextDirty);
    At(5, 1, 3);
    EXPECT_TRUE(StepUp());
    EXPECT_EQ(Row(), 2);
    EXPECT_FALSE(TextDirty);
    At(1, 1, 1);
    EXPECT_FALSE(StepUp());
}

struct EndLineCase {
    uint8_t strip;
    int col;
};

class EndLineTest : public EditTest, public ::testing::WithParamInterface<EndLineCase> {};

TEST_P(EndLineTest, TrailingBlanksCountOnlyWhenTheyAreKept)
{
    Settings.StripTrailingSpaces = GetParam().strip;
    Open({"ab   "});
    EndLine();
    EXPECT_EQ(Col(), GetParam().col);
}

// The text ab ends in column 2 and the cursor goes one behind it, to 3. With its three blanks kept
// the line ends in column 5, so the cursor goes to 6.
INSTANTIATE_TEST_SUITE_P(Strip, EndLineTest,
                         ::testing::Values(EndLineCase{1, 3}, EndLineCase{0, 6}));

TEST_F(CursorMoveTest, ScreenLeftAndRightMoveTheViewWithTheCursor)
{
    Open({"abc"}, 10, 80);
    EXPECT_EQ(ScreenLeft(), 1);
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 1);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 1);
    // The first call brings the view back to offset 0. The second has nowhere left to scroll and
    // must leave both values alone.
    ScreenRight();
    ScreenRight();
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 0);
    // A step far beyond the line limit is cut so that column 512 is the last one in view: 512 - 80
    // = 432. The cursor goes along to the first visible column, 433.
    Settings.HorizontalScrollStep = 1000;
    ScreenLeft();
    EXPECT_EQ(CurrentBuffer.scrollOffset, 512 - 80);
    EXPECT_EQ(Col(), 512 - 80 + 1);
}

// The string below is split before its b because a hex escape takes in every hex digit that
// follows, and b is one.
TEST_F(CursorMoveTest, Utf8ScreenLeftAndRightNeverLeaveTheCursorInsideACharacter)
{
    Settings.Encoding = EncodingUtf8;
    // a(1) 日(2-3) 日(4-5) b(6): a view moved onto a tail takes the cursor
    // on the way the text went.
    Open({"a\xE6\x97\xA5\xE6\x97\xA5"
          "b"},
         10, 80);
    struct Step {
        int16_t (*command)();
        int col, screenCol, offset;
    };
    // At offset 2 screen column 1 would be column 3, the tail of the first wide character, so the
    // cursor goes on to column 4, screen column 2. On the way back, offset 2 with screen column 3
    // is column 5, again a tail, and the cursor goes left to column 4.
    const Step steps[] = {
        {ScreenLeft, 2, 1, 1},  {ScreenLeft, 4, 2, 2},  {ScreenLeft, 6, 3, 3},
        {ScreenRight, 4, 2, 2}, {ScreenRight, 2, 1, 1}, {ScreenRight, 1, 1, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.command(), 1);
        EXPECT_EQ(Col(), step.col);
        EXPECT_EQ(CurrentBuffer.cursorScreenCol, step.screenCol) << step.col;
        EXPECT_EQ(CurrentBuffer.scrollOffset, step.offset) << step.col;
    }
}

// Down and up a column over wide characters as over narrow ones: the cursor
// goes off a tail onto the character's first column, and the next move up or
// down goes on in the column it had. Each command comes after the main
// loop's KeepCursorOnCharacter, as in the editor.
TEST_F(CursorMoveTest, Utf8UpAndDownKeepTheColumnOverWideCharacters)
{
    Settings.Encoding = EncodingUtf8;
    // Column 2 is 日's tail on lines 2 and 3, 本's head on line 4.
    Open({"abc",
          "\xE6\x97\xA5"
          "b",
          "\xE6\x97\xA5\xE6\x97\xA5", "x\xE6\x9C\xAC", "xyz"},
         10, 80);
    using enum CommandId;
    struct Step {
        CommandId command;
        int32_t line;
        int col;
    };
    const Step steps[] = {
        {CursorDown, 2, 1},
        {CursorDown, 3, 1},
        {CursorDown, 4, 2},
        {CursorDown, 5, 2},
        {CursorUp, 4, 2},
        {CursorUp, 3, 1},
        {CursorUp, 2, 1},
        {CursorUp, 1, 2},
        {CursorDown, 2, 1},
        {PageDown, 5, 2},
        // A move along the line forgets the column.
        {CursorUp, 4, 2},
        {CursorUp, 3, 1},
        {CursorRight, 3, 3},
        {CursorLeft, 3, 1},
        {CursorDown, 4, 1},
    };
    At(1, 2);
    for (const Step& step : steps) {
        KeepCursorOnCharacter();
        CurrentEvent.command = step.command;
        // In this function the bare name is the enumerator, which hides the command function. The
        // call therefore needs its leading colons.
        if (step.command == PageDown)
            ::PageDown();
        else
            CursorKey();
        KeepCursorOnCharacter();
        EXPECT_EQ(LineNo(), step.line);
        EXPECT_EQ(Col(), step.col) << step.line;
    }
}

struct FoundCase {
    int col;
    int length;
    int screenCol;
};

class ShowFoundTextTest : public EditTest, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(ShowFoundTextTest, PutsTheFoundTextInView)
{
    Open({"x"}, 10, 40);
    SetColumn(GetParam().col);
    ShowFoundText(GetParam().length);
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, GetParam().screenCol);
    EXPECT_EQ(CurrentBuffer.scrollOffset, GetParam().col - GetParam().screenCol);
}

// The text needs its length plus 4 columns. At column 30 that is 30 + 10 = 40, which just fits. At
// column 31 it does not, and the cursor goes to 40 - 10 = 30. For length 36 the sum gives 40 - 40
// = 0, which is raised to screen column 1.
INSTANTIATE_TEST_SUITE_P(Widths, ShowFoundTextTest,
                         ::testing::Values(FoundCase{30, 6, 30},  // fits unscrolled
                                           FoundCase{31, 6, 30},  // 31 + 10 > 40
                                           FoundCase{200, 3, 33}, // W - (n + 4)
                                           FoundCase{200, 36, 1}, // longer than the window
                                           FoundCase{5, 50, 1}));

TEST_F(CursorMoveTest, PrevPositionTwiceComesBack)
{
    Open(Numbered(40), 10);
    At(30, 7, 4);
    // Stores where the cursor is before the move. UpdatePrevPosition() must come after the move,
    // since it makes the stored place the previous one when the cursor has left it.
    RememberPosition();
    At(3, 2, 3);
    UpdatePrevPosition();
    EXPECT_EQ(CurrentBuffer.PreviousPosition.line, 30);
    EXPECT_EQ(PrevPosition(), 1);
    EXPECT_EQ(LineNo(), 30);
    EXPECT_EQ(Col(), 7);
    EXPECT_EQ(Row(), 4);
    PrevPosition();
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(Row(), 3);
}

TEST_F(CursorMoveTest, AnUnmovedCursorKeepsThePreviousPosition)
{
    Open(Numbered(5), 10);
    At(4, 1, 4);
    RememberPosition();
    UpdatePrevPosition();
    EXPECT_EQ(CurrentBuffer.PreviousPosition.line, 0);
}

TEST_F(CursorMoveTest, GotoFirstNonBlankReportsWhetherItMoved)
{
    Open({"   x", "  "});
    EXPECT_EQ(GotoFirstNonBlank(), 1);
    EXPECT_EQ(Col(), 4);
    EXPECT_EQ(GotoFirstNonBlank(), 0);
    // A line of blanks has no character to go to, and the cursor goes to column 1. Coming from
    // column 3, that counts as a move.
    At(2, 3);
    EXPECT_EQ(GotoFirstNonBlank(), 1);
    EXPECT_EQ(Col(), 1);
}

} // namespace
