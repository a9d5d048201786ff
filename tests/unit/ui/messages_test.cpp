/*
 * Checks the status line and the error box on a 40-column screen whose status text fills columns 2
 * to 39. The backend notes the watched row each time a key is read, so the tests set watchedRow
 * and queue their keys before calling a function that waits. The last test checks where
 * PopupTopRow puts a box relative to the cursor line.
 */
#include "screen_fixture.h"
#include "text/line_pool.h"
#include "ui/messages.h"

namespace {

using MessagesTest = ScreenFixture;

TEST_F(MessagesTest, StatusMessageCoversTheStatusLineInPromptColor)
{
    Settings.PromptColor = 0x0E;
    // Kept to show that the output window and the drawing colour are as before once the message is
    // drawn.
    ScreenRect window = OutputWindow;
    uint8_t colour = DrawColor;
    StatusDirty = false;
    ShowStatusMessage("File is READONLY");
    EXPECT_EQ(StatusText(), "File is READONLY" + std::string(38 - 16, ' '));
    EXPECT_EQ(CellAt1(2, StatusScreenRow()).attr, 0x0E);
    EXPECT_EQ(CellAt1(39, StatusScreenRow()).attr, 0x0E);
    EXPECT_EQ(CellAt1(40, StatusScreenRow()).ch, 0xD9); // the frame's corner is left alone
    EXPECT_TRUE(StatusDirty);
    EXPECT_EQ(DrawColor, colour);
    EXPECT_EQ(OutputWindow.top, window.top);
    EXPECT_EQ(OutputWindow.bottom, window.bottom);
}

TEST_F(MessagesTest, StatusMessageDrawsNothingWhileUpdatesAreOff)
{
    std::string status = StatusText();
    ScreenUpdatesOff = true;
    StatusDirty = false;
    ShowStatusMessage("hidden");
    EXPECT_EQ(StatusText(), status);
    EXPECT_TRUE(StatusDirty);
}

TEST_F(MessagesTest, ErrorBoxSwallowsEveryKeyButEscape)
{
    std::vector<std::string> before;
    for (int row = 1; row <= 12; ++row)
        before.push_back(RowText(row));
    Settings.ErrorColor = 0x40;
    backend.watchedRow = 2;
    Keys("<Enter>x<Ctrl-K>b<F1><Esc>");
    EXPECT_EQ(ShowErrorBox("Block not marked"), 0);
    EXPECT_TRUE(backend.keys.empty());
    // One snapshot for each key read: five are swallowed and Escape, the sixth, closes the box.
    ASSERT_EQ(backend.seen.size(), 6u);
    // "Block not marked - Press <Esc>" is 30 long: columns 1..33, inside 31.
    EXPECT_EQ(backend.seen[0].substr(0, 34), "\xBA"
                                             "Block not marked - Press <Esc> \xBA"
                                             " ");
    // Index 31 is column 32, the blank after the 30 characters of text that start at column 2.
    EXPECT_EQ(backend.seenColours[0][31], char(0x40));
    EXPECT_EQ(backend.seenCursors[0].column, 32); // just after the text
    EXPECT_EQ(backend.seenCursors[0].row, 2);
    EXPECT_EQ(backend.bells, 1);
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(RowText(row), before[size_t(row - 1)]) << row;
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(MessagesTest, ErrorBoxBeepsOnlyWithSound)
{
    Settings.Sound = 0;
    Keys("<Esc>");
    ShowErrorBox("Quiet");
    EXPECT_EQ(backend.bells, 0);
}

TEST_F(MessagesTest, ErrorBoxFallsBackToTheStatusLineAndStillWaitsForEscape)
{
    // Uses up the popup slots, so the error box cannot open one of its own and must write on the
    // status line.
    for (int i = 0; i < PopupCapacity; ++i)
        ASSERT_TRUE(PopupOpen(20, 1 + i, 30, 3 + i, 0, ""));
    backend.watchedRow = StatusScreenRow();
    StatusDirty = false;
    Keys("<Enter><Esc>");
    EXPECT_EQ(ShowErrorBox("Out of memory"), 0);
    ASSERT_EQ(backend.seen.size(), 2u);
    EXPECT_EQ(backend.seen[1].substr(1, 29), "Out of memory - Press <Esc>  ");
    EXPECT_TRUE(StatusDirty);
    EXPECT_EQ(PopupDepth, 4);
}

TEST_F(MessagesTest, LongErrorTextIsCutToTheScreenKeepingPressEsc)
{
    backend.watchedRow = 2;
    Keys("<Esc>");
    // Of the 38 columns inside, "Cannot open " takes 12 and the Escape hint 14, which leaves room
    // for 12 of the 200 letters of the name.
    std::string name(200, 'f');
    ShowErrorBox(JoinMessage({"Cannot open ", name}));
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(backend.seen[0], "\xBA"
                               "Cannot open " +
                                   std::string(38 - 12 - 14, 'f') + " - Press <Esc>\xBA");
    // On the status line too.
    for (int i = 0; i < PopupCapacity; ++i)
        ASSERT_TRUE(PopupOpen(20, 1 + i, 30, 3 + i, 0, ""));
    backend.watchedRow = StatusScreenRow();
    backend.seen.clear();
    Keys("<Esc>");
    ShowErrorBox(JoinMessage({"Cannot open ", name}));
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(backend.seen[0].substr(1, 38),
              "Cannot open " + std::string(38 - 12 - 14, 'f') + " - Press <Esc>");
}

TEST_F(MessagesTest, OutOfMemoryFromTheTextLayerShowsItsBox)
{
    backend.watchedRow = 2;
    Keys("<Esc>");
    OutOfMemoryReporter();
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(backend.seen[0].substr(1, 27), "Out of memory - Press <Esc>");
}

TEST_F(MessagesTest, PopupTopRowPlacesBoxesBesideTheCursorLine)
{
    // The text area starts on screen row 2; R = its row of the cursor line.
    struct Case {
        int cursorRow; // window row
        int n;
        int top;
    };
    // The box is two rows taller than the number passed. It goes above when it fits, its top at R
    // less the height: 11 - 7 = 4. Otherwise it starts just below, at R + 1, and when neither side
    // has room it starts on row 1.
    const Case cases[] = {
        {1, 2, 3},  // R = 2: no room above, below it
        {5, 2, 2},  // R = 6: the box of 4 rows ends on row 5
        {6, 2, 3},  // R = 7
        {10, 5, 4}, // R = 11, H = 7
        {9, 9, 1},  // R = 10, H = 11: fits neither side
    };
    for (const Case& c : cases) {
        CurrentBuffer.cursorRow = c.cursorRow;
        EXPECT_EQ(PopupTopRow(c.n), c.top) << c.cursorRow << " " << c.n;
    }
    // With no file open the cursor row does not count: row 9 would otherwise give R = 10 and a top
    // of 6.
    FileCount = 0;
    CurrentBuffer.cursorRow = 9;
    EXPECT_EQ(PopupTopRow(2), 1);
}

} // namespace
