#include "display/user_screen.h"

#include "base/settings.h"
#include "display/frame.h"
#include "display/popups.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "platform/backend.h"

namespace {

bool StartGeometry()
{
    return ScreenColumns == StartColumns && ScreenRowsInUse == StartRows;
}

// The row counts a 43/50-line switch asks for: a VGA's 50, and back.
constexpr int TallRows = 50;
constexpr int NormalRows = 25;

} // namespace

bool SaveUserScreen()
{
    InitVideo();
    WholeScreenOutput();
    // The line where the user typed the command is the one above the cursor.
    CellPosition cursor = GetCursor();
    UserCursor = CellPosition{cursor.column, cursor.row > 1 ? cursor.row - 1 : 1};
    PlaceCursor(UserCursor.column, UserCursor.row);
    UserColor = ReadCell().attr;
    if (!IsOn(Settings.RestoreUserScreen)) {
        FrameScreen();
        return true;
    }
    const char title[] = {ScreenFrameTitle, 0};
    int style = IsOn(Settings.ScreenFrame) ? 0 : NoFrameStyle;
    if (!PopupOpen(1, 1, ScreenColumns, ScreenRowsInUse, style, title))
        return false;
    TextArea = OutputWindow;
    return true;
}

void RestoreUserScreenAtExit()
{
    SetCursorShape(2);
    if (IsOn(Settings.RestoreUserScreen) && StartGeometry() && PopupDepth > 0) {
        // The start-up box is the bottom one; anything still open above it
        // goes first so that its cells come back in order.
        while (PopupDepth > 0)
            PopupClose();
        PlaceCursor(UserCursor.column, UserCursor.row);
        return;
    }
    DrawColor = UserColor;
    WholeScreenOutput();
    ClearOutputWindow();
    PlaceCursor(1, 1);
}

int16_t UserScreen()
{
    if (!IsOn(Settings.RestoreUserScreen) || !StartGeometry())
        return 0;
    SetCursorShape(0);
    ActiveBackend->ShowUserScreenUntilKey();
    return 1;
}

int16_t ToggleLineMode()
{
    return ScreenRowsInUse > NormalRows ? LineMode25() : LineMode4350();
}

int16_t LineMode4350()
{
    LineModeAsked = true;
    ActiveBackend->RequestRows(TallRows);
    return 1;
}

int16_t LineMode25()
{
    LineModeAsked = true;
    ActiveBackend->RequestRows(NormalRows);
    return 1;
}
