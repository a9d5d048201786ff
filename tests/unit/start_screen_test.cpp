/*
 * Draws the start screen into the cell grid with no backend and reads the cells back: banner,
 * colours and cleared text on the default screen, then an unbroken frame on a 24 by 12 one.
 */
#include "screen/start_screen.h"
#include "screen_editor_support.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

class StartScreen : public ScreenEditor {};

} // namespace

TEST_F(StartScreen, ClearsTheTextAreaAndCentresTheBanner)
{
    GridCell(5, 5) = Cell{'x', 0x1F};
    FrameScreen();
    DrawStartScreen();
    std::string title = "Tavlo " TAVLO_VERSION;
    // A 12-character title leaves 66 of the 78 columns, so it starts at 1 + 33 + 1 = 35.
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
    EXPECT_EQ(Row(12), "\xC0" + std::string(22, '\xC4') + "\xD9");
}
