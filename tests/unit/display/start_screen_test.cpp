/*
 * Checks the banner shown before a file is open. The frame is drawn first and the start screen
 * then fills the area inside it, so the tests look both for centred text and for an unharmed
 * frame. Rows passed to Row count from 1, while GridCell takes row and column from 0.
 */
#include "display/start_screen.h"
#include "screen_editor_support.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

class StartScreen : public ScreenEditor {};

} // namespace

TEST_F(StartScreen, ClearsTheTextAreaAndCentresTheBanner)
{
    // A stray cell with its own colour, which the start screen must clear.
    GridCell(5, 5) = Cell{'x', 0x1F};
    FrameScreen();
    DrawStartScreen();
    std::string title = "Tavlo " TAVLO_VERSION;
    int column = 1 + (78 - int(title.size())) / 2 + 1; // the text area starts at column 2
    EXPECT_EQ(Row(10).substr(size_t(column - 1), title.size()), title);
    EXPECT_NE(Row(15).find("F1"), std::string::npos);
    EXPECT_EQ(GridCell(5, 5).ch, ' ');
    for (int row = 2; row <= 24; ++row)
        EXPECT_TRUE(RowColoured(row, 2, 79, 0x07)) << row;
    EXPECT_EQ(GridCell(0, 0).ch, 0xDA); // the frame stays
}

TEST_F(StartScreen, SmallScreenKeepsTheTextInsideTheFrame)
{
    Start(24, 12);
    FrameScreen();
    DrawStartScreen();
    for (int row = 2; row <= 11; ++row)
        EXPECT_EQ(GridCell(row - 1, 23).ch, 0xB3) << row;
    // The last row is still plain frame: 22 cells between the two corners.
    EXPECT_EQ(Row(12), "\xC0" + std::string(22, '\xC4') + "\xD9");
}

// The banner sits in the middle of any text area; on a narrow one a text
// that does not fit whole is left out.
TEST_F(StartScreen, BannerSitsInTheMiddleOfAnyScreen)
{
    struct Case {
        int cols, rows;
        int titleRow; // screen row of the name and version
    } cases[] = {{80, 25, 10}, {120, 40, 17}, {40, 12, 4}};
    const std::string title = "Tavlo " TAVLO_VERSION;
    const std::string help = "Open a file, then press F1 for help.";
    for (const Case& c : cases) {
        Start(c.cols, c.rows);
        FrameScreen();
        DrawStartScreen();
        size_t at = Row(c.titleRow).find(title);
        ASSERT_NE(at, std::string::npos) << c.cols;
        size_t right = size_t(c.cols) - (at + title.size());
        // Both margins are in columns and include the frame. The smaller is taken from the larger
        // because size_t cannot go below zero.
        EXPECT_LE(at > right ? at - right : right - at, 2u) << c.cols;
        int helpRows = 0;
        for (int row = 2; row < c.rows; ++row) {
            helpRows += Row(row).find(help) != std::string::npos;
            EXPECT_EQ(Row(row).back(), '\xB3') << c.cols << "x" << c.rows << " row " << row;
        }
        // The help text has 36 characters and still fits the 38 columns inside the narrowest
        // frame.
        EXPECT_EQ(helpRows, 1) << c.cols;
        bool whatItIs = false;
        for (int row = 2; row < c.rows; ++row)
            whatItIs = whatItIs || Row(row).find("A small") != std::string::npos;
        // At 40 columns this text must be missing altogether, not cut short.
        EXPECT_EQ(whatItIs, c.cols >= 80) << c.cols;
    }
}
