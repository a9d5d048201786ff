/*
 * Checks popup boxes on a headless screen of 20 by 8 cells. Opening a box saves the cells under it
 * in the pool and moves the output window inside; closing it puts back the cells, the output
 * window and the write position. Boxes nest as a stack, so the last one opened is closed first. A
 * last test covers the joining of message parts.
 */
#include "base/settings.h"
#include "display/frame.h"
#include "display/popups.h"
#include "platform/headless_backend.h"
#include "screen_test_support.h"
#include "text/line_pool.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace {

class PopupTest : public ::testing::Test {
  protected:
    HeadlessBackend backend{20, 8};

    void SetUp() override
    {
        InitSettings();
        ASSERT_TRUE(PoolCreate(0, 64 * 1024));
        ActiveBackend = &backend;
        InitVideoLayer();
        InitPopups();
        // The 20 characters of a row all differ, so a cell that is lost or restored in the wrong
        // column shows up.
        for (int row = 1; row <= 8; ++row) {
            SetWritePosition(1, row);
            WriteText("0123456789abcdefghij", 20, 20);
        }
    }
    void TearDown() override
    {
        // The backend is a member of the fixture and ends with it, so the global pointer must not
        // outlive the test.
        ActiveBackend = nullptr;
        PoolDestroy();
    }
};

TEST_F(PopupTest, FramedBoxLeavesItsInsideAndCloseBringsTheCellsBack)
{
    Settings.PopupFrameColor = 0x3F;
    SetOutputWindow(2, 2, 19, 7);
    SetWritePosition(4, 3);
    size_t freeBefore = PoolTotalFree();
    // The corners are screen positions, not positions in the output window set above: the frame is
    // found at columns 3 to 8.
    ASSERT_TRUE(PopupOpen(3, 2, 8, 5, 1, ""));
    EXPECT_EQ(PopupDepth, 1);
    // Six columns by four rows, two bytes for each cell: 48 bytes.
    EXPECT_EQ(PopupStack[0].size, 6u * 4u * 2u);
    EXPECT_EQ(OutputWindow.left, 4);
    EXPECT_EQ(OutputWindow.top, 3);
    EXPECT_EQ(OutputWindow.right, 7);
    EXPECT_EQ(OutputWindow.bottom, 4);
    EXPECT_EQ(WritePosition.column, 1);
    EXPECT_EQ(RowText(2, 3, 8), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(CellAt1(3, 2).attr, 0x3F);
    ClearOutputWindow();
    // The literal is split because "\xBA89" would be read as one long hex escape.
    EXPECT_EQ(RowText(3, 1, 10), "01\xBA    \xBA"
                                 "89");

    PopupClose();
    EXPECT_EQ(PopupDepth, 0);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(RowText(row), "0123456789abcdefghij") << row;
    EXPECT_EQ(OutputWindow.left, 2);
    EXPECT_EQ(OutputWindow.bottom, 7);
    EXPECT_EQ(WritePosition.column, 4);
    EXPECT_EQ(WritePosition.row, 3);
    // Write position 4, 3 counts from the window's corner at 2, 2, which makes screen column 5 and
    // row 4.
    EXPECT_EQ(GetCursor().column, 5); // the hardware cursor follows
    EXPECT_EQ(GetCursor().row, 4);
    EXPECT_EQ(PoolTotalFree(), freeBefore);
}

TEST_F(PopupTest, UnframedBoxIsItsOwnOutputWindow)
{
    ASSERT_TRUE(PopupOpen(5, 3, 6, 3, NoFrameStyle, "ignored"));
    EXPECT_FALSE(PopupStack[0].framed);
    EXPECT_EQ(OutputWindow.left, 5);
    EXPECT_EQ(OutputWindow.right, 6);
    EXPECT_EQ(RowText(3), "0123456789abcdefghij");
    WriteText("xy", 2, 2);
    PopupClose();
    EXPECT_EQ(RowText(3), "0123456789abcdefghij");
}

TEST_F(PopupTest, TitleMarkerFramesInScreenFrameColorWithoutTitle)
{
    Settings.ScreenFrameColor = 0x1E;
    Settings.PopupFrameColor = 0x3F;
    const char marker[] = {ScreenFrameTitle, 'X', 0};
    ASSERT_TRUE(PopupOpen(1, 1, 10, 3, 0, marker));
    // Neither the marker nor the text behind it is drawn; the marker only selects the colour.
    EXPECT_EQ(RowText(1, 1, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(CellAt1(5, 1).attr, 0x1E);
    PopupClose();
    ASSERT_TRUE(PopupOpen(1, 1, 10, 3, 0, "T"));
    // The title with a blank on each side takes 3 of the 8 inner cells; of the 5 left, the odd one
    // goes to the right.
    EXPECT_EQ(RowText(1, 1, 10), "\xDA\xC4\xC4 T \xC4\xC4\xC4\xBF");
    EXPECT_EQ(CellAt1(5, 1).attr, 0x3F);
}

TEST_F(PopupTest, FourBoxesNestAndAFifthFails)
{
    // Each box lies one cell further right and down and overlaps the one before, so closing must
    // go in reverse order to bring the rows back.
    for (int i = 0; i < PopupCapacity; ++i)
        ASSERT_TRUE(PopupOpen(1 + i, 1 + i, 10 + i, 4 + i, i, "")) << i;
    ScreenRect inner = OutputWindow;
    EXPECT_FALSE(PopupOpen(1, 1, 5, 5, 0, ""));
    EXPECT_EQ(PopupDepth, 4);
    EXPECT_EQ(OutputWindow.left, inner.left); // a failed open changes nothing
    while (PopupDepth > 0)
        PopupClose();
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(RowText(row), "0123456789abcdefghij") << row;
    PopupClose(); // with no box open: nothing
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(PopupTest, BoxThatOutlivesAnOutputWindowChangeStillRestoresItsOwnCells)
{
    ASSERT_TRUE(PopupOpen(2, 2, 7, 4, 0, ""));
    WholeScreenOutput(); // its user wrote elsewhere meanwhile
    PopupClose();
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(RowText(row), "0123456789abcdefghij") << row;
}

TEST_F(PopupTest, OpenFailsCleanlyWhenThePoolIsFullOrTheBoxIsUnusable)
{
    EXPECT_FALSE(PopupOpen(5, 5, 4, 6, 0, "")); // right of left
    EXPECT_FALSE(PopupOpen(1, 1, 2, 5, 0, "")); // no room inside a frame
    PoolDestroy();
    ASSERT_TRUE(PoolCreate(0, 64));
    // Saving 20 by 8 cells takes 320 bytes, more than the new pool can give.
    EXPECT_FALSE(PopupOpen(1, 1, 20, 8, 0, ""));
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(RowText(1), "0123456789abcdefghij");
}

TEST(JoinMessage, JoinsThePartsAndGrowsForLongNames)
{
    EXPECT_STREQ(JoinMessage({"Editing new file: ", "a.txt"}), "Editing new file: a.txt");
    std::string longName(300, 'n');
    const char* joined = JoinMessage({"File ", longName, " not found."});
    // The whole text has 5 + 300 + 11 = 316 characters.
    EXPECT_EQ(std::string(joined), "File " + longName + " not found.");
    EXPECT_STREQ(JoinMessage({}), "");
}

} // namespace
