/*
 * Tests how the screen found at the start is kept, shown again and given back at exit. The fixture
 * fills a 30 by 25 screen with text in colour 0x1E, and SaveUserScreen then keeps it as a popup
 * whose cells need room in the line pool, so pool, backend, video layer and popups are set up
 * first. UserScreen and RestoreUserScreenAtExit can use that copy while the screen still has its
 * start size.
 */
#include "base/settings.h"
#include "display/popups.h"
#include "display/user_screen.h"
#include "display/video.h"
#include "platform/headless_backend.h"
#include "screen_test_support.h"
#include "text/line_pool.h"

#include <gtest/gtest.h>

namespace {

class UserScreenTest : public ::testing::Test {
  protected:
    HeadlessBackend backend{30, 25};

    void SetUp() override
    {
        InitSettings();
        ASSERT_TRUE(PoolCreate(0, 64 * 1024));
        ActiveBackend = &backend;
        InitVideoLayer();
        InitPopups();
        // What the user had on the screen before the editor started.
        DrawColor = 0x1E;
        for (int row = 1; row <= 25; ++row) {
            SetWritePosition(1, row);
            WriteText("user screen text here........", 29, 30);
        }
        // DrawColor is changed after the text is written, so a saved UserColor of 0x1E shows that
        // it was read from the screen and not from DrawColor.
        DrawColor = 7;
        PlaceCursor(5, 10);
    }
    void TearDown() override
    {
        // The backend is a member and dies with the test, so the global pointer to it must be
        // cleared here.
        ActiveBackend = nullptr;
        PoolDestroy();
    }
};

TEST_F(UserScreenTest, KeepsTheScreenInAFramedBoxAndGivesItBackAtExit)
{
    Settings.ScreenFrameColor = 0x17;
    ASSERT_TRUE(SaveUserScreen());
    EXPECT_EQ(UserCursor.column, 5);
    EXPECT_EQ(UserCursor.row, 9); // the line where the command was typed
    EXPECT_EQ(UserColor, 0x1E);
    EXPECT_EQ(PopupDepth, 1);
    EXPECT_EQ(CellAt1(1, 1).ch, 0xDA);
    EXPECT_EQ(CellAt1(1, 1).attr, 0x17);
    EXPECT_EQ(TextArea.left, 2);
    EXPECT_EQ(TextArea.top, 2);
    EXPECT_EQ(TextArea.right, 29);
    EXPECT_EQ(TextArea.bottom, 24);

    // The text is wiped first, so the rows checked below have to come from the saved copy. The
    // backend counts from 0: the saved cursor at column 5, row 9 comes back as 4 and 8.
    TextAreaOutput();
    ClearOutputWindow();
    RestoreUserScreenAtExit();
    EXPECT_EQ(PopupDepth, 0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(RowText(row), "user screen text here........ ") << row;
    EXPECT_EQ(backend.cursorShape, CursorShape::Normal);
    EXPECT_EQ(backend.cursorCol0, 4);
    EXPECT_EQ(backend.cursorRow0, 8);
}

TEST_F(UserScreenTest, WithoutAFrameTheWholeScreenIsTheTextArea)
{
    Settings.ScreenFrame = 0;
    ASSERT_TRUE(SaveUserScreen());
    EXPECT_FALSE(PopupStack[0].framed);
    EXPECT_EQ(TextArea.left, 1);
    EXPECT_EQ(TextArea.bottom, 25);
    EXPECT_EQ(RowText(1), "user screen text here........ ");
}

TEST_F(UserScreenTest, WithoutRestoreTheScreenIsFramedAndClearedAtExit)
{
    Settings.RestoreUserScreen = 0;
    ASSERT_TRUE(SaveUserScreen());
    // No popup means no copy of the screen was kept, so exit clears the screen and UserScreen
    // returns 0.
    EXPECT_EQ(PopupDepth, 0);
    EXPECT_EQ(CellAt1(30, 25).ch, 0xD9);
    EXPECT_EQ(TextArea.left, 2);
    RestoreUserScreenAtExit();
    EXPECT_EQ(RowText(5), std::string(30, ' '));
    EXPECT_EQ(CellAt1(7, 5).attr, 0x1E); // in the user's colour
    EXPECT_EQ(backend.cursorRow0, 0);
    EXPECT_EQ(UserScreen(), 0);
}

TEST_F(UserScreenTest, FailsWhenThePoolCannotHoldTheScreen)
{
    // The screen has 30 * 25 = 750 cells, each with a character and an attribute, too much for a
    // pool created with 1024.
    PoolDestroy();
    ASSERT_TRUE(PoolCreate(0, 1024));
    EXPECT_FALSE(SaveUserScreen());
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(UserScreenTest, LineModesSwitchAndTheUserScreenNeedsTheStartGeometry)
{
    ASSERT_TRUE(SaveUserScreen());
    backend.keys = {0x011B};
    EXPECT_EQ(UserScreen(), 1);
    EXPECT_TRUE(backend.keys.empty()); // one key ends the showing
    EXPECT_EQ(backend.cursorShape, CursorShape::Hidden);

    EXPECT_EQ(ToggleLineMode(), 1);
    InitVideo();
    EXPECT_EQ(ScreenRowsInUse, 50);
    EXPECT_EQ(UserScreen(), 0);
    RestoreUserScreenAtExit(); // not the start geometry: a cleared screen
    EXPECT_EQ(RowText(1), std::string(30, ' '));
    EXPECT_EQ(ToggleLineMode(), 1);
    InitVideo();
    EXPECT_EQ(ScreenRowsInUse, 25);
}

} // namespace

namespace {

TEST_F(UserScreenTest, SizeTheUserGaveTheTerminalIsTheOneToReturnTo)
{
    ASSERT_TRUE(SaveUserScreen());
    ResizeGrid(40, 30); // the user made the terminal larger
    InitVideo();
    // No line mode was asked for, so InitVideo takes the new size as the start size. The switch to
    // 25 rows further down was asked for and leaves it at 30.
    EXPECT_EQ(StartColumns, 40);
    EXPECT_EQ(StartRows, 30);
    backend.keys = {0x011B};
    EXPECT_EQ(UserScreen(), 1);
    // A line-mode switch is undone at exit, so the start stays.
    EXPECT_EQ(ToggleLineMode(), 1);
    InitVideo();
    EXPECT_EQ(ScreenRowsInUse, 25);
    EXPECT_EQ(StartRows, 30);
    EXPECT_EQ(UserScreen(), 0);
}

} // namespace
