/*
 * Writes a one-line message over the status row, then puts back the output window, write position
 * and colour the caller had.
 */
#include "display/status_message.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/video.h"
#include "display/windows.h"
#include "text/window_ring.h"

#include <cstring>

int MoveToStatusLine()
{
    TextAreaOutput();
    // Before the first window exists the bottom row of the text area serves.
    if (CurrentWindow == NullAddr) {
        // Rows count from the top of the output window, so its height is the number of its bottom
        // row.
        SetWritePosition(1, TextArea.Height());
        return TextArea.Width();
    }
    SetWritePosition(WindowWork.left, WindowWork.statusRow);
    return WindowWork.width;
}

void ShowStatusMessage(const char* text)
{
    if (!ScreenUpdatesOff) {
        ScreenRect savedWindow = OutputWindow;
        CellPosition savedPosition = WritePosition;
        uint8_t savedColor = DrawColor;
        int width = MoveToStatusLine();
        DrawColor = Settings.PromptColor;
        WriteUtf8Text(text, int(std::strlen(text)), width);
        DrawColor = savedColor;
        OutputWindow = savedWindow;
        WritePosition = savedPosition;
    }
    // Set even when drawing was skipped.
    StatusDirty = true;
}
