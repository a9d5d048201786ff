/*
 * Tests the layout, creation, switching, zooming and redrawing of editor windows that share one
 * text area. WindowWork is the working copy of the current window, and WindowAt reads the stored
 * records, which form a ring through next and prev. Window rows count inside the screen frame, so
 * window row 1 is screen row 2. LayoutWindow takes a rectangle that includes the status row and
 * cuts it down to the text rows; WithStatusRow turns it back and has to come before a new layout.
 */
#include "app/command_table.h"
#include "base/command_runner.h"
#include "display/windows.h"
#include "files/file_commands.h"
#include "screen_editor_support.h"
#include "text/cursor_column.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "text_test_support.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

class Windows : public ScreenEditor {};

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("row " + std::to_string(i));
    return lines;
}

} // namespace

TEST_F(Windows, LayoutPutsTheStatusRowOnItsSide)
{
    // For the full rectangle 13 to 24 with the status row at the bottom, the text gets rows 13 to
    // 23 and the status row 24: 12 rows in total, 11 of them text.
    struct Case {
        uint8_t atBottom;
        int top, bottom; // the full rectangle
        int textTop, textBottom, statusRow;
    } cases[] = {
        {1, 1, 24, 1, 23, 24},
        {0, 1, 24, 2, 24, 1},
        {1, 13, 24, 13, 23, 24},
        {0, 13, 24, 14, 24, 13},
    };
    OpenFile("/tmp/layout.txt", {"x"});
    for (const Case& c : cases) {
        Settings.StatusLineAtBottom = c.atBottom;
        WindowWork.left = 1;
        WindowWork.right = 78;
        WindowWork.top = c.top;
        WindowWork.bottom = c.bottom;
        LayoutWindow();
        EXPECT_EQ(WindowWork.top, c.textTop);
        EXPECT_EQ(WindowWork.bottom, c.textBottom);
        EXPECT_EQ(WindowWork.statusRow, c.statusRow);
        EXPECT_EQ(WindowWork.totalHeight, c.bottom - c.top + 1);
        EXPECT_EQ(WindowWork.textRows, c.bottom - c.top);
        EXPECT_EQ(WindowWork.visibleRows, WindowWork.textRows);
        EXPECT_EQ(WindowWork.width, 78);
        WithStatusRow();
        EXPECT_EQ(WindowWork.top, c.top);
        EXPECT_EQ(WindowWork.bottom, c.bottom);
    }
}

TEST_F(Windows, FirstWindowCoversTheTextAreaAndRingsItself)
{
    OpenFile("/tmp/first.txt", {"x"});
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(WindowWork.serial, 1u);
    EXPECT_EQ(WindowWork.next, CurrentWindow);
    EXPECT_EQ(WindowWork.prev, CurrentWindow);
    EXPECT_EQ(WindowWork.textRows, 23);
    EXPECT_EQ(WindowWork.statusRow, 24);
    // The frame shifts everything by one cell: window rows 1 to 23 are screen rows 2 to 24, and
    // the 78 columns are screen columns 2 to 79.
    ScreenRect text = WindowTextRect();
    EXPECT_EQ(text.left, 2);
    EXPECT_EQ(text.top, 2);
    EXPECT_EQ(text.right, 79);
    EXPECT_EQ(text.bottom, 24);
}

TEST_F(Windows, FullTextAreaRestoresTheWholeWindow)
{
    OpenFile("/tmp/full.txt", {"x"});
    WindowWork.top = 5;
    WindowWork.bottom = 9;
    // Both flags are lowered first, so the checks below see that FullTextArea itself raises them.
    TextDirty = StatusDirty = false;
    EXPECT_EQ(FullTextArea(), 1);
    EXPECT_EQ(WindowWork.top, 1);
    EXPECT_EQ(WindowWork.bottom, 23);
    EXPECT_EQ(WindowWork.statusRow, 24);
    EXPECT_TRUE(TextDirty);
    EXPECT_TRUE(StatusDirty);
}

// Two windows as a split leaves them: rows 1-12 and 13-24.
class TwoWindows : public Windows {
  protected:
    // The split is made by hand. WithStatusRow gives the upper window its full rectangle back
    // before the bottom is cut to 12, so LayoutWindow leaves text rows 1 to 11 and status row 12.
    // CreateWindow then makes the lower window the current one.
    void SetUp() override
    {
        Windows::SetUp();
        OpenFile("/tmp/two.txt", Numbered(30));
        upper = CurrentWindow;
        WithStatusRow();
        WindowWork.bottom = 12;
        LayoutWindow();
        ASSERT_TRUE(CreateWindow(1, 13, WindowWork.right, 24));
        lower = CurrentWindow;
    }
    PoolAddr upper = NullAddr, lower = NullAddr;
};

TEST_F(TwoWindows, NewWindowIsLinkedAfterTheCurrentOne)
{
    EXPECT_EQ(WindowCount, 2);
    EXPECT_EQ(WindowWork.serial, 2u);
    EXPECT_EQ(WindowWork.top, 13);
    EXPECT_EQ(WindowWork.statusRow, 24);
    EXPECT_EQ(WindowWork.next, upper);
    EXPECT_EQ(WindowWork.prev, upper);
    EXPECT_EQ(WindowAt(upper).next, lower);
    EXPECT_EQ(WindowAt(upper).prev, lower);
    // SetUp changed the upper window only in WindowWork, so row 12 here shows that the working
    // copy was stored before the new window took its place.
    EXPECT_EQ(WindowAt(upper).statusRow, 12);
}

TEST_F(TwoWindows, EachWindowComesBackWhereItWas)
{
    MoveToLine(20);
    CurrentBuffer.cursorRow = 4;
    CurrentBuffer.cursorCol = CurrentBuffer.cursorScreenCol = 3;
    // In a ring of two, both directions lead to the other window. Both show the same buffer, yet
    // each keeps its own line, row and column.
    EXPECT_EQ(SwitchWindow(0), 1);
    EXPECT_EQ(CurrentWindow, upper);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    EXPECT_EQ(CurrentBuffer.cursorCol, 1);
    MoveToLine(7);
    SwitchWindow(1);
    EXPECT_EQ(CurrentWindow, lower);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 20);
    EXPECT_EQ(CurrentBuffer.cursorRow, 4);
    EXPECT_EQ(CurrentBuffer.cursorCol, 3);
    EXPECT_EQ(text_test::CurrentText(), "row 20");
    SwitchWindow(0);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 7);
}

TEST_F(TwoWindows, RedrawAllWindowsDrawsBothAndEndsInTheCurrentOne)
{
    MoveToLine(20);
    CurrentBuffer.cursorRow = 2;
    RedrawAllWindows();
    EXPECT_EQ(CurrentWindow, lower);
    // Screen rows: upper text 2-12, its status 13; lower text 14-24, status 25.
    EXPECT_EQ(Row(2).substr(1, 6), "row 1 ");
    EXPECT_EQ(Row(13).substr(1, 4), "L 1 ");
    EXPECT_EQ(Row(14).substr(1, 7), "row 19 ");
    EXPECT_EQ(Row(15).substr(1, 7), "row 20 ");
    EXPECT_EQ(Row(25).substr(1, 5), "L 20 ");
}

TEST_F(TwoWindows, ZoomedRedrawDrawsOnlyTheCurrentWindow)
{
    WithStatusRow();
    // The saved rectangle must include the status row, because Unzoom lays the window out from it
    // again. It has to be taken before FullTextArea overwrites WindowWork.
    ZoomSaved = ScreenRect{WindowWork.left, WindowWork.top, WindowWork.right, WindowWork.bottom};
    FullTextArea();
    Zoomed = true;
    RedrawAllWindows();
    EXPECT_EQ(CurrentWindow, lower);
    EXPECT_EQ(Row(13).substr(1, 6), "row 12");
    Unzoom();
    EXPECT_FALSE(Zoomed);
    EXPECT_EQ(WindowWork.top, 13);
    EXPECT_EQ(Row(13).substr(1, 4), "L 1 ");
}

TEST_F(Windows, NoRecordForANewWindowIsReported)
{
    static int reports;
    reports = 0;
    OutOfMemoryReporter = [] { ++reports; };
    OpenFile("/tmp/oom.txt", {"x"});
    std::vector<std::pair<PoolAddr, size_t>> taken;
    // Blocks of each size are taken until none is left, from 4096 down to 8, so that no gap
    // remains for a window record.
    for (size_t size = 4096; size >= 8; size /= 2)
        for (PoolAddr block = PoolAlloc(size); block != NullAddr; block = PoolAlloc(size))
            taken.push_back({block, size});
    EXPECT_FALSE(CreateWindow(1, 13, 78, 24));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(WindowCount, 1);
}

TEST_F(TwoWindows, OneWindowFreesTheOthersAndTakesTheWholeTextArea)
{
    const size_t freeBefore = PoolTotalFree();
    EXPECT_EQ(RunCommand(CommandId::OneWindow), 1);
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(CurrentWindow, lower);
    EXPECT_EQ(WindowWork.next, lower);
    EXPECT_EQ(WindowWork.prev, lower);
    EXPECT_EQ(WindowAt(lower).next, lower);
    EXPECT_EQ(WindowWork.top, 1);
    EXPECT_EQ(WindowWork.statusRow, 24);
    // The free count is treated as units of 16 bytes. The gain must be more than the size of a
    // Window less 16 bytes, which leaves room for rounding.
    EXPECT_GT(PoolTotalFree() * 16, freeBefore * 16 + sizeof(Window) - 16);
    RedrawAllWindows();
    EXPECT_EQ(Row(13).substr(1, 7), "row 12 ");
    EXPECT_EQ(Row(25).substr(1, 4), "L 1 ");
}

namespace {

int16_t ShrinkTheScreen()
{
    // Resizing the grid inside the outside call acts as a terminal that changed its size while the
    // editor was not drawing.
    ResizeGrid(50, 10);
    return 1;
}

} // namespace

// A terminal made smaller while the editor runs: one window in the new size,
// its status line on the new bottom row, the cursor kept on the screen.
TEST_F(Windows, ScreenThatShrinksGetsOneWindowOfItsNewSize)
{
    std::string wide;
    while (wide.size() < 70)
        wide += char('a' + wide.size() % 26);
    OpenFile("/tmp/shrink.txt", {"a", "b", "c", "d", "e", "f", "g", wide});
    MoveToLine(8);
    CurrentBuffer.cursorRow = 8;
    SetCursorColumn(70);
    RefreshWindow();
    EXPECT_EQ(RunOutsideEditor(ShrinkTheScreen), 1);
    // The frame takes 2 of the 50 columns, which leaves 48. The cursor stays on text column 70, so
    // it moves to the last window column and the line scrolls by 70 - 48 = 22.
    EXPECT_EQ(WindowWork.width, 48);
    EXPECT_EQ(WindowWork.textRows, 8);
    EXPECT_EQ(CurrentBuffer.cursorCol, 70);
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 48);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 22);
    // Appended: GCC 12 takes "..." + std::string(...) for an overlapping copy.
    EXPECT_EQ(Row(1), std::string("\xDA").append(48, '\xC4') + "\xBF");
    EXPECT_EQ(Row(9), std::string("\xB3").append(wide.substr(22)) + "\xB3");
    EXPECT_EQ(Row(10).substr(0, 5), "\xC0L 8 ");
    EXPECT_EQ(Row(10).back(), '\xD9');
}
