/*
 * Checks what a refresh puts on the screen and how little it writes to do so. The tests open a
 * file, refresh once to settle the screen, change one thing and refresh again; then they compare
 * rows and colours, or the growth of the counters CellsWritten and CellsRecoloured. On the 80 by
 * 25 screen the frame takes the outer cells, so the window covers columns 2 to 79 and rows 2 to
 * 24, and the status line lies on row 25. Row gives a string counted from 0, so substr(1) begins
 * at the window's first column.
 */
#include "display/refresh.h"
#include "display/status_fields.h"
#include "display/status_line.h"
#include "marked_block.h"
#include "screen_editor_support.h"
#include "text/block_marks.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

class Refresh : public ScreenEditor {};

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

} // namespace

TEST_F(Refresh, ShortFileShowsTheMarkerAndBlankRowsBelow)
{
    OpenFile("/tmp/short.txt", {"alpha", "be\tta", "gamma"});
    RefreshWindow();
    // The frame's left side, then the window from column 2.
    EXPECT_EQ(Row(2).substr(0, 8), "\xB3"
                                   "alpha  ");
    // The tab fills up to the next multiple of 8: "be" and six blanks, then "ta".
    EXPECT_EQ(Row(3).substr(1, 10), "be      ta");
    EXPECT_EQ(Row(5).substr(1, 22), "<*** End of File ***> ");
    EXPECT_TRUE(RowColoured(2, 2, 79, Settings.CursorLineColor));
    EXPECT_TRUE(RowColoured(3, 2, 79, Settings.TextColor));
    // The marker has 21 characters, screen columns 2 to 22; only these take its colour.
    EXPECT_TRUE(RowColoured(5, 2, 22, Settings.EofMarkerColor));
    EXPECT_TRUE(RowColoured(5, 23, 79, Settings.TextColor));
    for (int row = 6; row <= 24; ++row) {
        EXPECT_EQ(Row(row).substr(1, 78), std::string(78, ' ')) << row;
        EXPECT_TRUE(RowColoured(row, 2, 79, Settings.TextColor)) << row;
    }
    EXPECT_EQ(GetCursor().column, 2);
    EXPECT_EQ(GetCursor().row, 2);
}

TEST_F(Refresh, WithoutTheMarkerEveryRowAfterTheFileIsBlank)
{
    Settings.ShowEofMarker = 0;
    OpenFile("/tmp/short.txt", {"alpha"});
    RefreshWindow();
    for (int row = 3; row <= 24; ++row) {
        EXPECT_EQ(Row(row).substr(1, 78), std::string(78, ' ')) << row;
        EXPECT_TRUE(RowColoured(row, 2, 79, Settings.TextColor)) << row;
    }
}

TEST_F(Refresh, CursorMoveWithinTheWindowRecoloursExactlyTwoRows)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    RefreshWindow();
    std::string before[3] = {Row(2), Row(3), Row(4)};
    CursorDown();
    // The counters keep growing, so their values are noted right before the refresh and only
    // differences are compared.
    uint64_t written = CellsWritten, recoloured = CellsRecoloured;
    RefreshWindow();
    // The row the cursor left and the row it reached, 78 cells each; their text is not written
    // again.
    EXPECT_EQ(CellsRecoloured - recoloured, 2u * 78u);
    // Only the status line's line field is rewritten: offsets 2 to 9.
    EXPECT_EQ(CellsWritten - written, 8u);
    EXPECT_EQ(Row(2), before[0]);
    EXPECT_EQ(Row(3), before[1]);
    EXPECT_EQ(Row(4), before[2]);
    EXPECT_TRUE(RowColoured(2, 2, 79, Settings.TextColor));
    EXPECT_TRUE(RowColoured(3, 2, 79, Settings.CursorLineColor));
    EXPECT_EQ(Row(25).substr(1, 10), "L 2       ");
}

TEST_F(Refresh, TypingRedrawsTheCursorLineOnly)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    RefreshWindow();
    uint64_t written = CellsWritten, recoloured = CellsRecoloured;
    InsChar('X');
    RefreshWindow();
    // The first change also brings the modified mark: the line and the
    // whole status line.
    EXPECT_EQ(CellsWritten - written, 78u + 78u);
    EXPECT_EQ(Row(25).substr(1, 40).find('*'), 33u);
    written = CellsWritten;
    InsChar('Y');
    RefreshWindow();
    // The line, and the column field with the fill cell after it.
    EXPECT_EQ(CellsWritten - written, 78u + 4u);
    // This count was noted before the first character was typed, so neither of the two refreshes
    // may recolour a cell.
    EXPECT_EQ(CellsRecoloured - recoloured, 0u);
    EXPECT_EQ(Row(2).substr(1, 8), "XYline 1");
    EXPECT_EQ(Row(25).substr(1, 16), "L 1       C 3   ");
    // Window column 3, after the X and the Y, is screen column 4 because of the frame.
    EXPECT_EQ(GetCursor().column, 4);
}

TEST_F(Refresh, NothingStaleDrawsNothing)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    RefreshWindow();
    uint64_t written = CellsWritten, recoloured = CellsRecoloured;
    RefreshWindow();
    EXPECT_EQ(CellsWritten, written);
    EXPECT_EQ(CellsRecoloured, recoloured);
}

TEST_F(Refresh, ScrolledWindowStartsAtCursorLineMinusRow)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    MoveToLine(30);
    CurrentBuffer.cursorRow = 5;
    TextDirty = true;
    RefreshWindow();
    EXPECT_EQ(Row(2).substr(1, 8), "line 26 ");
    EXPECT_EQ(Row(6).substr(1, 8), "line 30 ");
    EXPECT_TRUE(RowColoured(6, 2, 79, Settings.CursorLineColor));
    EXPECT_EQ(Row(16).substr(1, 8), "line 40 ");
    EXPECT_EQ(Row(17).substr(1, 21), "<*** End of File ***>");
}

TEST_F(Refresh, CursorRowIsCutToTheLineNumberAndTheWindow)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    MoveToLine(3);
    CurrentBuffer.cursorRow = 5;
    RefreshWindow();
    EXPECT_EQ(CurrentBuffer.cursorRow, 3);
    MoveToLine(40);
    CurrentBuffer.cursorRow = 30;
    RefreshWindow();
    // The window has 23 rows, screen rows 2 to 24.
    EXPECT_EQ(CurrentBuffer.cursorRow, 23);
}

TEST_F(Refresh, HorizontalScrollShowsColumnsAfterTheOffset)
{
    OpenFile("/tmp/wide.txt", {"0123456789abcdef"});
    CurrentBuffer.scrollOffset = 10;
    // Column 11 is the first one visible behind an offset of 10, so the cursor lies inside the
    // window.
    CurrentBuffer.cursorCol = 11;
    RefreshWindow();
    EXPECT_EQ(Row(2).substr(1, 8), "abcdef  ");
}

TEST_F(Refresh, TextTypedAfterTheEndBecomesALine)
{
    OpenFile("/tmp/end.txt", {"one"});
    // Takes away the only line, so that the typed character has no line to go into and the refresh
    // must end with a new one.
    DeleteCurrentLine();
    LoadLine();
    ASSERT_EQ(CurrentBuffer.lineCount, 0);
    PutChar('z');
    RefreshWindow();
    EXPECT_EQ(CurrentBuffer.lineCount, 1);
    EXPECT_EQ(Row(2).substr(1, 3), "z  ");
    EXPECT_EQ(Row(3).substr(1, 21), "<*** End of File ***>");
}

TEST_F(Refresh, ScreenUpdatesOffDrawsNothing)
{
    OpenFile("/tmp/long.txt", Numbered(40));
    ScreenUpdatesOff = true;
    uint64_t written = CellsWritten;
    RefreshWindow();
    EXPECT_EQ(CellsWritten, written);
    // The text stays marked as stale, so the change is not forgotten while updates are off.
    EXPECT_TRUE(TextDirty);
}

// ---------------------------------------------------------------- blocks

TEST_F(Refresh, CharacterBlockColoursItsColumnsOnItsFirstAndLastLines)
{
    OpenFile("/tmp/block.txt", Numbered(6));
    MarkBlock(CharBlock, 2, 3, 4, 5);
    RefreshWindow();
    const uint8_t text = Settings.TextColor, block = Settings.BlockColor;
    // Window column c is screen column c + 1.
    EXPECT_TRUE(RowColoured(2, 2, 79, text)); // the cursor line is not highlighted
    EXPECT_TRUE(RowColoured(3, 2, 3, text));
    EXPECT_TRUE(RowColoured(3, 4, 79, block));
    EXPECT_TRUE(RowColoured(4, 2, 79, block));
    EXPECT_TRUE(RowColoured(5, 2, 5, block));
    EXPECT_TRUE(RowColoured(5, 6, 79, text));
    EXPECT_TRUE(RowColoured(6, 2, 79, text));
    EXPECT_EQ(Row(5).substr(1, 8), "line 4  ");
}

TEST_F(Refresh, ColumnBlockAndScrollOffset)
{
    OpenFile("/tmp/block.txt", Numbered(6));
    MarkBlock(ColumnBlock, 2, 5, 3, 9);
    CurrentBuffer.scrollOffset = 2;
    CurrentBuffer.cursorCol = 3;
    RefreshWindow();
    for (int row : {3, 4}) {
        EXPECT_TRUE(RowColoured(row, 2, 3, Settings.TextColor)) << row;
        EXPECT_TRUE(RowColoured(row, 4, 7, Settings.BlockColor)) << row;
        EXPECT_TRUE(RowColoured(row, 8, 79, Settings.TextColor)) << row;
    }
}

TEST_F(Refresh, BlockLeftOfTheWindowColoursNothing)
{
    OpenFile("/tmp/block.txt", Numbered(6));
    // The block's columns 2 to 4 are all scrolled away by the offset of 10.
    MarkBlock(ColumnBlock, 1, 2, 2, 5);
    CurrentBuffer.scrollOffset = 10;
    CurrentBuffer.cursorCol = 11;
    RefreshWindow();
    EXPECT_TRUE(RowColoured(2, 2, 79, Settings.TextColor));
    EXPECT_TRUE(RowColoured(3, 2, 79, Settings.TextColor));
}

TEST_F(Refresh, LineBlockColoursWholeRowsAndStopsTheHighlight)
{
    OpenFile("/tmp/block.txt", Numbered(6));
    MarkBlock(LineBlock, 3, 1, 4, BlockEndOfLine);
    RefreshWindow();
    EXPECT_TRUE(RowColoured(4, 2, 79, Settings.BlockColor));
    EXPECT_TRUE(RowColoured(5, 2, 79, Settings.BlockColor));
    uint64_t recoloured = CellsRecoloured;
    CursorDown();
    RefreshWindow();
    // With a block shown no cursor line is highlighted, so moving the cursor leaves no row to
    // recolour.
    EXPECT_EQ(CellsRecoloured, recoloured);
    EXPECT_TRUE(RowColoured(3, 2, 79, Settings.TextColor));
}

// ---------------------------------------------------------------- status line

TEST_F(Refresh, StatusLineSitsOnTheFrameRowWithItsFields)
{
    Settings.AutoIndent = 1;
    OpenFile("/tmp/status.txt", Numbered(3));
    CurrentBuffer.Modified = 1;
    RefreshWindow();
    std::string status = Row(25);
    // Free memory is shown in k, with 64 of the pool's units to one k, and padded to 8 characters.
    size_t kb = PoolTotalFree() / 64;
    std::string memory = std::to_string(kb) + "k";
    memory.resize(8, ' ');
    EXPECT_EQ(status.substr(1, 34), "L 1       C 1     IA     " + memory + "*");
    EXPECT_EQ(status.substr(35, 16), "/tmp/status.txt ");
    EXPECT_TRUE(RowColoured(25, 2, 79, Settings.StatusColor));
    EXPECT_EQ(char(GridCell(24, 0).ch), '\xC0'); // the frame's corner stays
}

TEST_F(Refresh, LongFileNameIsCutTo46Characters)
{
    Settings.ScreenFrame = 0;
    Start(80, 25, true);
    std::string name = "/" + std::string(59, 'n');
    // Index 46 is the 47th character, the first that must be cut. Without a frame the name starts
    // at offset 34, and 34 + 46 fills the 80 columns.
    name[46] = 'X';
    OpenFile(name.c_str(), {"a"});
    RefreshWindow();
    EXPECT_EQ(Row(25).substr(34), name.substr(0, 46));
}

TEST_F(Refresh, StatusLineOnTopWithoutFrame)
{
    Settings.ScreenFrame = 0;
    Settings.StatusLineAtBottom = 0;
    Start(80, 25, true);
    OpenFile("/tmp/top.txt", {"first"});
    RefreshWindow();
    EXPECT_EQ(Row(1).substr(0, 4), "L 1 ");
    EXPECT_EQ(Row(2).substr(0, 6), "first ");
    EXPECT_EQ(Row(3).substr(0, 21), "<*** End of File ***>");
}

TEST_F(Refresh, MessageSurvivesOneRefreshAndTheNextRebuildsTheLine)
{
    OpenFile("/tmp/msg.txt", Numbered(3));
    RefreshWindow();
    // What a status message leaves behind.
    TextAreaOutput();
    SetWritePosition(1, WindowWork.statusRow);
    WriteText("Not found.", 10, WindowWork.width);
    StatusDirty = true;
    KeepMessage = true;
    CursorDown();
    RefreshWindow();
    // The message stays although the cursor moved and the status line is stale; the next refresh
    // brings the line number up to date.
    EXPECT_EQ(Row(25).substr(1, 11), "Not found. ");
    RefreshWindow();
    EXPECT_EQ(Row(25).substr(1, 10), "L 2       ");
}

TEST_F(Refresh, FreeMemoryChangeRebuildsTheWholeStatusLine)
{
    OpenFile("/tmp/mem.txt", Numbered(3));
    RefreshWindow();
    uint64_t written = CellsWritten;
    PoolAddr taken = PoolAlloc(4096);
    ASSERT_NE(taken, NullAddr);
    RefreshWindow();
    // All 78 cells are written again, not just the memory field.
    EXPECT_EQ(CellsWritten - written, 78u);
    PoolFree(taken, 4096);
}

TEST_F(Refresh, StatusLineBeyond132ColumnsIsPaddedWithBlanks)
{
    Settings.StatusFillChar = '-';
    // The frame leaves 148 columns. The fill character reaches offset 131, and the last 16 cells
    // are blank but still have the status colour.
    Start(150, 25, true);
    OpenFile("/tmp/wide.txt", {"a"});
    RefreshWindow();
    std::string status = Row(25);
    EXPECT_EQ(status.substr(1, 4), "L 1-");
    EXPECT_EQ(status.substr(1 + 131, 1), "-");
    EXPECT_EQ(status.substr(1 + 132, 148 - 132), std::string(148 - 132, ' '));
    EXPECT_TRUE(RowColoured(25, 2, 149, Settings.StatusColor));
}

TEST_F(Refresh, NarrowWindowCutsTheStatusFields)
{
    Start(20, 10);
    OpenFile("/tmp/narrow.txt", {"a", "b"});
    RefreshWindow();
    // The 18 cells inside the frame hold exactly the line field of 10 and the column field of 8;
    // the later fields drop out and the corner stays.
    EXPECT_EQ(Row(10), "\xC0L 1       C 1     \xD9");
    CurrentBuffer.cursorCol = CurrentBuffer.cursorScreenCol = 2;
    RefreshWindow();
    EXPECT_EQ(Row(10), "\xC0L 1       C 2     \xD9");
}

TEST_F(Refresh, WithoutAFileTheStartScreenStays)
{
    // The window shows a system buffer and no file is open, so neither the refresh nor the direct
    // call may write a cell.
    ASSERT_NE(MakeBuffer(SystemKind, "++sys1++"), 0u);
    ASSERT_TRUE(CreateWindow(1, 1, TextArea.Width(), TextArea.Height()));
    uint64_t written = CellsWritten;
    RefreshWindow();
    DrawStatusLine();
    EXPECT_EQ(CellsWritten, written);
}
