/*
 * Sets the text area to the whole screen or the inside of its frame, and later moves one edge by a
 * row.
 */
#include "display/screen_frame.h"

#include "base/settings.h"
#include "display/frame.h"
#include "display/video.h"

void FrameScreen()
{
    WholeScreenOutput();
    if (IsOn(Settings.ScreenFrame)) {
        DrawFrame(0, Settings.ScreenFrameColor, "");
        SetOutputWindow(OutputWindow.left + 1, OutputWindow.top + 1, OutputWindow.right - 1,
                        OutputWindow.bottom - 1);
    }
    TextArea = OutputWindow;
}

void AdjustForStatusRow(bool enlarge)
{
    if (!IsOn(Settings.ScreenFrame))
        return;
    // Rows count downwards, so enlarging raises bottom but lowers top, from 2 to 1 say.
    int step = enlarge ? 1 : -1;
    if (IsOn(Settings.StatusLineAtBottom))
        TextArea.bottom += step;
    else
        TextArea.top -= step;
    TextAreaOutput();
}
