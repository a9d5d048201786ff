#include "display/frame.h"
#include "screen_fixture.h"
#include "ui/pick_list.h"
#include "ui/questions.h"

#include <string>

namespace {

// Twenty fixed-length items "item01".."item20".
const std::string TwentyItems = [] {
    std::string items;
    for (int n = 1; n <= 20; ++n)
        items += std::string("item") + char('0' + n / 10) + char('0' + n % 10);
    return items;
}();

// A frame row: a corner, `count` edge characters, a corner.
std::string FrameRow(char first, char edge, int count, char last)
{
    std::string row(1, first);
    row.append(size_t(count), edge);
    row.push_back(last);
    return row;
}

class PickListTest : public ScreenFixture {
  protected:
    static PickListBox FixedList(const char* title, const char* items, int count, int length,
                                 bool wrap = false)
    {
        return PickListBox{
            title, 10, 1, length, items, count, length, nullptr, CommandId::NoCommand, 1, wrap};
    }

    int Run(PickListBox& box, const std::string& keys)
    {
        Keys(keys);
        return PickList(box);
    }

    // The watched row as it stood when the last key was read, inside the box.
    std::string SeenInside(int left, int width) const
    {
        return backend.seen.back().substr(size_t(left), size_t(width));
    }
};

TEST_F(PickListTest, YesNoCancelByHotkeyArrowsAndEscape)
{
    struct Case {
        const char* keys;
        int answer;
    };
    const Case cases[] = {
        {"y", 1},
        {"N", 2},
        {"c", 0},
        {"<Enter>", 1},
        {"<Down><Enter>", 2},
        {"<Up><Enter>", 0},               // wraps round to Cancel
        {"<Down><Down><Down><Enter>", 1}, // and back to Yes
        {" <Enter>", 2},                  // a blank moves down
        {"x<End><Enter>", 0},             // other letters do nothing
        {"<Esc>", 0},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(YesNoCancel("Save changes?"), c.answer) << c.keys;
        EXPECT_TRUE(backend.keys.empty()) << c.keys;
    }
}

TEST_F(PickListTest, YesNoCancelBoxIsBesideTheCursorWithTheQuestionCentred)
{
    int top = PopupTopRow(3);
    backend.watchedRow = top;
    Keys("<Esc>");
    YesNoCancel("Lose changes?");
    // 13 characters of question: 18 columns, from column 10.
    EXPECT_EQ(backend.seen.back().substr(9, 18), "\xD5 Lose changes? \xCD\xB8");
    backend.watchedRow = top + 4;
    Keys("<Esc>");
    YesNoCancel("Lose changes?");
    EXPECT_EQ(backend.seen.back().substr(9, 18), FrameRow('\xD4', '\xCD', 16, '\xBE'));
}

TEST_F(PickListTest, YesNoCancelBoxAboveTheCursorEndsOnTheRowAboveIt)
{
    CurrentBuffer.cursorRow = 10;
    int cursorScreenRow = TextArea.top - 1 + WindowWork.top + CurrentBuffer.cursorRow - 1;
    backend.watchedRow = cursorScreenRow - 1;
    Keys("<Esc>");
    YesNoCancel("Lose changes?");
    EXPECT_EQ(backend.seen.back().substr(9, 18), FrameRow('\xD4', '\xCD', 16, '\xBE'));
    backend.watchedRow = cursorScreenRow;
    Keys("<Esc>");
    YesNoCancel("Lose changes?");
    EXPECT_EQ(backend.seen.back().find('\xCD'), std::string::npos);
}

TEST_F(PickListTest, BoxMovesLeftAtTheRightEdgeAndIsCutAtTheBottomRow)
{
    PickListBox box = FixedList(nullptr, TwentyItems.c_str(), 20, 6);
    box.left = OutputWindow.right - 5;
    box.top = 4;
    backend.watchedRow = 4;
    Run(box, "<Esc>");
    // 6 + 4 columns to the right of the left edge: moved back so that the
    // right edge is the output window's.
    int left = OutputWindow.right - 10;
    EXPECT_EQ(backend.seen.back().substr(size_t(left - 1), 11),
              FrameRow('\xC2', '\xC4', 9, '\xC2'));
    backend.watchedRow = ScreenRowsInUse;
    Run(box, "<Esc>");
    EXPECT_EQ(backend.seen.back().substr(size_t(left - 1), 11),
              FrameRow('\xC0', '\xC4', 9, '\xD9'));
    backend.watchedRow = ScreenRowsInUse - 1;
    Run(box, "<Esc>");
    EXPECT_EQ(SeenInside(left, 9), " item07  "); // rows 5..11 hold seven items
}

TEST_F(PickListTest, ScrollingThroughAListLongerThanTheScreen)
{
    // Twenty items from row 1 on a 12-row screen: ten inside rows 2..11.
    struct Case {
        const char* keys;
        bool wrap;
        int row;           // screen row looked at
        const char* shown; // its inside when the last key was read
        int selected;
    };
    const Case cases[] = {
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Esc>", false, 11, " item11 ",
         11}, // past the last row: scrolls one
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Esc>", false, 2, " item02 ",
         11},
        {"<PgDn><Esc>", false, 11, " item10 ", 10}, // the inside height less one
        {"<PgDn><PgDn><Esc>", false, 11, " item19 ", 19},
        {"<End><Esc>", false, 11, " item20 ", 20}, // the last item on the last row
        {"<End><PgUp><Esc>", false, 2, " item11 ", 11},
        {"<End><Home><Esc>", false, 2, " item01 ", 1},
        {"<Up><Esc>", false, 2, " item01 ", 1},       // no wrap: stays
        {"<Up><Esc>", true, 11, " item20 ", 20},      // wrap: last item, last row
        {"<End><Down><Esc>", true, 2, " item01 ", 1}, // wrap back to the top
        {"<End><Down><Esc>", true, 3, " item02 ", 1}, // ... and the rest redrawn
    };
    for (const Case& c : cases) {
        PickListBox box = FixedList(nullptr, TwentyItems.c_str(), 20, 6, c.wrap);
        backend.watchedRow = c.row;
        EXPECT_EQ(Run(box, c.keys), 0);
        EXPECT_EQ(SeenInside(10, 8), c.shown) << c.keys << " row " << c.row;
        EXPECT_EQ(box.selected, c.selected) << c.keys;
    }
}

TEST_F(PickListTest, HighlightMovesByRecolouringOnlyAndTheScreenComesBack)
{
    const std::string before = RowText(3) + RowText(4);
    PickListBox box = FixedList("Pick", TwentyItems.c_str(), 3, 6);
    // The same list left at once, and after one move that needs no scroll.
    uint64_t written = CellsWritten;
    uint64_t recoloured = CellsRecoloured;
    Run(box, "<Esc>");
    uint64_t writtenStill = CellsWritten - written;
    uint64_t recolouredStill = CellsRecoloured - recoloured;
    box.selected = 1;
    written = CellsWritten;
    recoloured = CellsRecoloured;
    backend.watchedRow = 3;
    Run(box, "<Down><Esc>");
    EXPECT_EQ(CellsWritten - written, writtenStill);
    EXPECT_EQ(CellsRecoloured - recoloured, recolouredStill + 2 * 9);

    // Row 3 is item 2, highlighted; item 1 above it is not.
    const std::string& colours = backend.seenColours.back();
    for (int col = 11; col <= 19; ++col)
        EXPECT_EQ(uint8_t(colours[size_t(col - 1)]), Settings.MenuSelectColor) << col;
    EXPECT_EQ(backend.seen.back().substr(10, 9), " item02  ");
    EXPECT_EQ(RowText(3) + RowText(4), before);
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(PickListTest, SelectionIsRememberedBetweenUses)
{
    PickListBox box = FixedList("Pick", TwentyItems.c_str(), 5, 6);
    EXPECT_EQ(Run(box, "<Down><Down><Esc>"), 0);
    EXPECT_EQ(box.selected, 3);
    EXPECT_EQ(box.lastCommand, CommandId::Escape);
    EXPECT_EQ(Run(box, "<Enter>"), 3);
    EXPECT_EQ(box.lastCommand, CommandId::Return);
    box.selected = 9; // beyond the list: kept within it
    EXPECT_EQ(Run(box, "<Enter>"), 5);
}

TEST_F(PickListTest, FirstLetterStepsThroughConsecutiveMatchesAndStaysOnTheLast)
{
    const char items[] = "appleavocabanjoapric";
    struct Case {
        const char* keys;
        int picked;
    };
    const Case cases[] = {
        {"a<Enter>", 1},   // from item 3: the first match
        {"aa<Enter>", 2},  // again: the next one, which also matches
        {"aaa<Enter>", 2}, // item 3 does not: stays
        {"B<Enter>", 3},   // either case
        {"x<Enter>", 3},   // no match
    };
    for (const Case& c : cases) {
        PickListBox box = FixedList(nullptr, items, 4, 5);
        box.selected = 3;
        EXPECT_EQ(Run(box, c.keys), c.picked) << c.keys;
    }
}

TEST_F(PickListTest, HotkeysPickAtOnceAndOtherLettersDoNothing)
{
    EXPECT_EQ(Run(BoxStyleBox, "d"), 4);
    EXPECT_EQ(BoxStyleBox.lastCommand, CommandId::InsertChar);
    EXPECT_EQ(BoxStyleBox.selected, 4);
    EXPECT_EQ(Run(BoxStyleBox, "x<Esc>"), 0);
    EXPECT_EQ(BoxStyleBox.selected, 4);
    EXPECT_EQ(Run(ChooseBox, "<Down>o"), ChooseOverlay);
    EXPECT_EQ(Run(ChooseBox, "A"), ChooseAppend);
    // Length-prefixed items without hotkeys take no letters.
    PickListBox files{"File List",
                      10,
                      1,
                      5,
                      "\x05"
                      "a.txt\x05"
                      "b.txt",
                      2,
                      0,
                      nullptr,
                      CommandId::NoCommand,
                      1,
                      false};
    EXPECT_EQ(Run(files, "b<Enter>"), 1);
}

TEST_F(PickListTest, LeftAndRightLeaveOnlyAListWithoutTitle)
{
    PickListBox menu = FixedList(nullptr, TwentyItems.c_str(), 3, 6);
    EXPECT_EQ(Run(menu, "<Down><Left>"), 0);
    EXPECT_EQ(menu.lastCommand, CommandId::CursorLeft);
    EXPECT_EQ(menu.selected, 2);
    EXPECT_EQ(Run(menu, "<Right>"), 0);
    EXPECT_EQ(menu.lastCommand, CommandId::CursorRight);
    PickListBox titled = FixedList("Pick", TwentyItems.c_str(), 3, 6);
    EXPECT_EQ(Run(titled, "<Left><Right><Enter>"), 1);
}

TEST_F(PickListTest, NoRoomForTheBoxSaysOutOfMemory)
{
    for (int n = 0; n < PopupCapacity; ++n)
        ASSERT_TRUE(PopupOpen(1, 1, 3, 3, NoFrameStyle, ""));
    PickListBox box = FixedList("Pick", TwentyItems.c_str(), 3, 6);
    backend.watchedRow = StatusScreenRow();
    EXPECT_EQ(Run(box, "<Enter><Esc>"), 0);
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_NE(backend.seen.back().find("Out of memory"), std::string::npos);
    EXPECT_EQ(box.lastCommand, CommandId::NoCommand);
}

TEST_F(PickListTest, WideTitleIsCutToTheScreenKeepingItsEnd)
{
    std::string title = "/a/very/long/directory/name/that/goes/on/and/on/*";
    PickListBox box = FixedList(title.c_str(), TwentyItems.c_str(), 3, 6);
    box.width = int(title.size());
    backend.watchedRow = 1;
    Run(box, "<Esc>");
    const std::string& row = backend.seen.back();
    size_t left = size_t(OutputWindow.left - 1);
    size_t width = size_t(OutputWindow.Width());
    EXPECT_EQ(row[left], '\xD5');
    EXPECT_EQ(row[left + width - 1], '\xB8');
    EXPECT_NE(row.find("and/on/* "), std::string::npos);
}

} // namespace
