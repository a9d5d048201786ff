/*
 * Tests the drawing layer on a 20 by 6 grid: text output, attributes, saved rectangles, the
 * cursor, the start geometry and frames. Drawing calls work on shared state, namely the output
 * window, the write position inside it and DrawColor, so a test sets these before it draws and
 * then reads the grid cells or the headless backend. Positions given to the calls count from 1
 * relative to the window, while RowText and CellAt1 take screen positions.
 */
#include "base/settings.h"
#include "display/frame.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "platform/headless_backend.h"
#include "screen_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class VideoTest : public ::testing::Test {
  protected:
    HeadlessBackend backend{20, 6};

    void SetUp() override
    {
        InitSettings();
        ResizeGrid(20, 6);
        ActiveBackend = &backend;
        InitVideoLayer();
    }
    void TearDown() override { ActiveBackend = nullptr; }
};

TEST_F(VideoTest, WriteTextCutsToWidthAndPadsWithBlanks)
{
    struct Case {
        const char* text;
        int length;
        int width;
        const char* row; // the first 8 columns afterwards
        int nextColumn;
    };
    // The write position moves on by the width and not by the length: 1 + 3 = 4 after the cut
    // text, 1 + 5 = 6 after the padded one. A length of 0 or -1 writes blanks over the full width.
    const Case cases[] = {
        {"abcdef", 6, 3, "abc.....", 4},
        {"ab", 2, 5, "ab   ...", 6},
        {"ab", 0, 4, "    ....", 5},
        {"ab", -1, 2, "  ......", 3},
    };
    for (const Case& c : cases) {
        ResizeGrid(20, 6);
        // Dots tell the cells that were not touched from those that were padded with blanks.
        for (int col = 0; col < 20; ++col)
            GridCell(0, col).ch = '.';
        WholeScreenOutput();
        WriteText(c.text, c.length, c.width);
        EXPECT_EQ(RowText(1, 1, 8), c.row) << c.text << " " << c.width;
        EXPECT_EQ(WritePosition.column, c.nextColumn);
    }
}

TEST_F(VideoTest, WritesAreRelativeToTheOutputWindowAndUseDrawColor)
{
    SetOutputWindow(5, 3, 10, 4);
    DrawColor = 0x4E;
    // Window column 2 from left edge 5 is screen column 5 + 2 - 1 = 6, and window row 2 from top 3
    // is screen row 4.
    SetWritePosition(2, 2);
    WriteText("xy", 2, 2);
    EXPECT_EQ(RowText(4, 6, 7), "xy");
    EXPECT_EQ(CellAt1(6, 4).attr, 0x4E);
    EXPECT_EQ(CellAt1(8, 4).attr, 0x07);
}

TEST_F(VideoTest, CellsOutsideTheGridAreDroppedNotWrapped)
{
    // Three columns are left from 18 to 20, so abc is drawn and def is dropped. Window row 2 would
    // be screen row 7, below the grid, so the z characters vanish, and of the four q characters
    // going down from row 6 just the first lands.
    SetOutputWindow(18, 6, 20, 6);
    WriteText("abcdef", 6, 6);
    EXPECT_EQ(RowText(6, 18, 20), "abc");
    EXPECT_EQ(RowText(1), std::string(20, ' ')); // nothing wrapped round
    SetWritePosition(1, 2);                      // below the last row
    WriteRepeated('z', 3);
    SetWritePosition(1, 1);
    WriteDown('q', 4);
    EXPECT_EQ(CellAt1(18, 6).ch, 'q');
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(RowText(row), std::string(20, ' ')) << row;
}

TEST_F(VideoTest, WriteDownAndSetAttributesLeaveTheWritePosition)
{
    WholeScreenOutput();
    SetWritePosition(3, 2);
    WriteDown('|', 3);
    EXPECT_EQ(WritePosition.column, 3);
    EXPECT_EQ(WritePosition.row, 2);
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(CellAt1(3, row).ch, '|');
    EXPECT_EQ(CellAt1(3, 5).ch, ' ');

    SetWritePosition(1, 1);
    WriteText("hello", 5, 5);
    SetWritePosition(2, 1);
    // Three cells from column 2 on are recoloured, columns 2 to 4. Columns 1 and 5 on either side
    // keep 0x07, and the characters stay.
    SetAttributes(0x70, 3);
    EXPECT_EQ(RowText(1, 1, 5), "hello");
    EXPECT_EQ(CellAt1(1, 1).attr, 0x07);
    EXPECT_EQ(CellAt1(2, 1).attr, 0x70);
    EXPECT_EQ(CellAt1(4, 1).attr, 0x70);
    EXPECT_EQ(CellAt1(5, 1).attr, 0x07);
}

TEST_F(VideoTest, ClearOutputWindowBlanksOnlyTheWindowAndHomes)
{
    for (int i = 0; i < 20 * 6; ++i)
        GridCells[i].ch = '#';
    SetOutputWindow(2, 2, 4, 3);
    DrawColor = 0x1F;
    // The position is moved away from the corner so that the return to column 1, row 1 can be
    // seen.
    SetWritePosition(3, 2);
    ClearOutputWindow();
    EXPECT_EQ(RowText(2, 1, 5), "#   #");
    EXPECT_EQ(RowText(3, 1, 5), "#   #");
    EXPECT_EQ(RowText(4, 1, 5), "#####");
    EXPECT_EQ(CellAt1(2, 2).attr, 0x1F);
    EXPECT_EQ(WritePosition.column, 1);
    EXPECT_EQ(WritePosition.row, 1);
}

TEST_F(VideoTest, SaveAndRestoreRectPutTheCellsBack)
{
    WholeScreenOutput();
    for (int row = 1; row <= 6; ++row) {
        SetWritePosition(1, row);
        WriteText("abcdefghijklmnopqrst", 20, 20);
    }
    SetOutputWindow(3, 2, 6, 4);
    // The count comes from the current output window, here 4 columns by 3 rows = 12 cells, so the
    // window is set before the buffer is sized and must stay the same until RestoreRect.
    std::vector<Cell> saved(RectCellCount());
    ASSERT_EQ(saved.size(), 12u);
    SaveRect(saved.data());
    EXPECT_EQ(saved[0].ch, 'c');
    EXPECT_EQ(saved[11].ch, 'f');
    DrawColor = 0x30;
    ClearOutputWindow();
    EXPECT_EQ(RowText(3, 1, 8), "ab    gh");
    RestoreRect(saved.data());
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(RowText(row), "abcdefghijklmnopqrst");
    EXPECT_EQ(CellAt1(3, 2).attr, 0x07);
}

TEST_F(VideoTest, PlaceCursorMovesTheHardwareCursor)
{
    SetOutputWindow(4, 2, 10, 5);
    // Window position 3, 2 is screen column 4 + 3 - 1 = 6 and row 2 + 2 - 1 = 3; the backend
    // counts from 0 and gets 5 and 2.
    PlaceCursor(3, 2);
    EXPECT_EQ(GetCursor().column, 6);
    EXPECT_EQ(GetCursor().row, 3);
    EXPECT_EQ(backend.cursorCol0, 5);
    EXPECT_EQ(backend.cursorRow0, 2);
    // There is no SetWritePosition before this write, and ReadCell is expected to find the Q
    // although WriteText has moved the write position past it.
    WriteText("Q", 1, 1);
    EXPECT_EQ(ReadCell().ch, 'Q');
}

TEST_F(VideoTest, CursorShapesFollowKindAndSettings)
{
    struct Case {
        int kind;
        uint8_t insertMode;
        uint8_t blockCursor;
        CursorShape shape;
    };
    // Kind 0 hides the cursor and kind 2 gives the normal one even with BlockCursor set. Kind 1
    // depends on the settings: tall in insert mode or with BlockCursor, otherwise thin.
    const Case cases[] = {
        {0, 1, 0, CursorShape::Hidden}, {2, 1, 1, CursorShape::Normal},
        {1, 1, 0, CursorShape::Tall},   {1, 0, 0, CursorShape::Thin},
        {1, 0, 1, CursorShape::Tall},   {5, 1, 0, CursorShape::Thin},
    };
    for (const Case& c : cases) {
        Settings.InsertMode = c.insertMode;
        Settings.BlockCursor = c.blockCursor;
        SetCursorShape(c.kind);
        EXPECT_EQ(backend.cursorShape, c.shape)
            << c.kind << int(c.insertMode) << int(c.blockCursor);
    }
    // The cursor is hidden first, so that kind 2 would visibly turn it to Normal if
    // ControlCursorShape did not hold it back.
    SetCursorShape(0);
    Settings.ControlCursorShape = 0;
    SetCursorShape(2);
    EXPECT_EQ(backend.cursorShape, CursorShape::Hidden);
}

TEST_F(VideoTest, BeepRingsTheBackendBell)
{
    Beep();
    Beep();
    EXPECT_EQ(backend.bells, 2);
}

TEST_F(VideoTest, StartGeometryStaysThroughALineModeSwitchOnly)
{
    EXPECT_EQ(ScreenColumns, 20);
    EXPECT_EQ(ScreenRowsInUse, 6);
    // InitVideo uses up this flag: a size change with it set keeps the start geometry, and the
    // later change to 30 by 9 without it becomes the new start.
    LineModeAsked = true;
    ResizeGrid(30, 8);
    InitVideo();
    EXPECT_EQ(ScreenColumns, 30);
    EXPECT_EQ(StartColumns, 20);
    EXPECT_EQ(StartRows, 6);
    EXPECT_FALSE(LineModeAsked);
    InitVideo(); // nothing changed: the start stays
    EXPECT_EQ(StartRows, 6);
    ResizeGrid(30, 9); // the user resized the terminal
    InitVideo();
    EXPECT_EQ(StartColumns, 30);
    EXPECT_EQ(StartRows, 9);
}

// ---- Frames

TEST_F(VideoTest, DrawFrameDrawsCornersEdgesAndSides)
{
    SetOutputWindow(2, 2, 7, 5);
    DrawColor = 0x07;
    DrawFrame(1, 0x3F, "");
    EXPECT_EQ(RowText(2, 2, 7), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(RowText(3, 2, 7), "\xBA    \xBA");
    EXPECT_EQ(RowText(4, 2, 7), "\xBA    \xBA");
    EXPECT_EQ(RowText(5, 2, 7), "\xC8\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(CellAt1(7, 4).attr, 0x3F);
    EXPECT_EQ(CellAt1(3, 3).attr, 0x07); // the inside is untouched
    EXPECT_EQ(DrawColor, 0x07);
}

TEST_F(VideoTest, HalfBlockStyleUsesItsOwnPieces)
{
    SetOutputWindow(1, 1, 4, 3);
    DrawFrame(4, 0x07, "");
    EXPECT_EQ(RowText(1, 1, 4), "\xDC\xDC\xDC\xDC");
    EXPECT_EQ(RowText(2, 1, 4), "\xDD  \xDE");
    EXPECT_EQ(RowText(3, 1, 4), "\xDF\xDF\xDF\xDF");
}

TEST_F(VideoTest, FrameTitleIsCentredWithABlankOnEachSide)
{
    struct Case {
        int width;
        const char* title;
        const char* top;
    };
    // The expected column of the blank before the title agrees with (W - L) / 2 rounded down: (10
    // - 1) / 2 = 4, (10 - 5) / 2 = 2 and (5 - 3) / 2 = 1. The 5 letters of abcde would need 7
    // columns with their blanks, but the box has 6.
    const Case cases[] = {
        {10, "T", "\xDA\xC4\xC4 T \xC4\xC4\xC4\xBF"}, // blank at 4, title at 5
        {10, "Files", "\xDA Files \xC4\xBF"},
        {6, "abcde", "\xDA\xC4\xC4\xC4\xC4\xBF"}, // L + 2 > W: no title
        {5, "abc", " abc "}, // odd and narrow: starts at the corner, not left of the box
    };
    for (const Case& c : cases) {
        ResizeGrid(20, 6);
        SetOutputWindow(2, 1, 1 + c.width, 4);
        DrawFrame(0, 0x07, c.title);
        EXPECT_EQ(RowText(1, 1, 1 + c.width), std::string(" ") + c.top) << c.title;
    }
}

TEST_F(VideoTest, FrameScreenLeavesTheInsideAndStatusRowAdjustsIt)
{
    Settings.ScreenFrameColor = 0x1F;
    FrameScreen();
    EXPECT_EQ(CellAt1(1, 1).ch, 0xDA);
    EXPECT_EQ(CellAt1(20, 6).ch, 0xD9);
    EXPECT_EQ(CellAt1(1, 1).attr, 0x1F);
    EXPECT_EQ(OutputWindow.left, 2);
    EXPECT_EQ(OutputWindow.bottom, 5);
    // The status line may lie on the frame's own row, so the area grows by one row on that side:
    // bottom 5 becomes 6, or top 2 becomes 1. Without a frame the area already covers all 6 rows
    // and nothing is added.
    AdjustForStatusRow(true);
    EXPECT_EQ(TextArea.bottom, 6);
    EXPECT_EQ(OutputWindow.bottom, 6);
    EXPECT_EQ(TextArea.top, 2);
    AdjustForStatusRow(false);
    EXPECT_EQ(TextArea.bottom, 5);

    Settings.StatusLineAtBottom = 0;
    AdjustForStatusRow(true);
    EXPECT_EQ(TextArea.top, 1);
    EXPECT_EQ(TextArea.bottom, 5);

    Settings.ScreenFrame = 0;
    FrameScreen();
    AdjustForStatusRow(true);
    EXPECT_EQ(TextArea.top, 1);
    EXPECT_EQ(TextArea.bottom, 6);
    EXPECT_EQ(TextArea.right, 20);
}

} // namespace
