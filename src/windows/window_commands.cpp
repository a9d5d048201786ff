// Splitting, closing, zooming and moving between windows.
//
// The windows tile the text area top to bottom in ring order, so a window's
// rows only ever change together with its neighbour's. A laid-out window
// keeps its text rows; each change of its edges goes through its full
// rectangle (WithStatusRow) and is laid out again.
#include "windows/window_commands.h"

#include "base/command_runner.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/windows.h"
#include "text/window_ring.h"

namespace {

// The record as it stands now: the working copy for the current window.
Window& RecordOf(PoolAddr addr)
{
    return addr == CurrentWindow ? WindowWork : WindowAt(addr);
}

void RedrawCurrentWindow()
{
    StatusDirty = true;
    TextDirty = true;
    RefreshWindow();
}

} // namespace

int16_t SplitWindow()
{
    if (Zoomed) {
        Unzoom();
        OneWindow();
    }
    if (WindowWork.totalHeight < 6)
        return 0;
    WithStatusRow();
    const int oldBottom = WindowWork.bottom;
    const int newBottom = (WindowWork.top + WindowWork.bottom) / 2;
    WindowWork.bottom = newBottom;
    LayoutWindow();
    RedrawCurrentWindow();
    ClampCursorRow();
    if (!CreateWindow(WindowWork.left, newBottom + 1, WindowWork.right, oldBottom)) {
        // The split is undone; the user has been told.
        WithStatusRow();
        WindowWork.bottom = oldBottom;
        LayoutWindow();
        StatusDirty = true;
        TextDirty = true;
        return 1;
    }
    RunCommand(CommandId::NextFile);
    ClampCursorRow();
    if (IsOn(Settings.SplitAsksFile)) {
        // The prompt opens over the new window, not over what stood there.
        RedrawCurrentWindow();
        RunCommand(CommandId::Load);
    }
    return 1;
}

int16_t CloseWindow()
{
    if (WindowCount <= 1)
        return 0;
    Unzoom();
    WithStatusRow();
    const PoolAddr closing = CurrentWindow;
    // The top window's prev is the bottom window, below it.
    const bool closingTop = WindowAt(WindowWork.prev).top > WindowWork.top;
    SwitchWindow(closingTop ? 0 : 1);
    // The closed window's record now holds its full rectangle.
    const Window& gone = WindowAt(closing);
    WithStatusRow();
    if (closingTop) {
        WindowWork.top = gone.top;
        WindowWork.prev = gone.prev;
        RecordOf(gone.prev).next = CurrentWindow;
    } else {
        WindowWork.bottom = gone.bottom;
        WindowWork.next = gone.next;
        RecordOf(gone.next).prev = CurrentWindow;
    }
    LayoutWindow();
    FreeWindow(closing);
    RedrawCurrentWindow();
    return 1;
}

int16_t NextWindow()
{
    return int16_t(SwitchWindow(0));
}

int16_t PrevWindow()
{
    return int16_t(SwitchWindow(1));
}

int16_t ZoomWindow()
{
    if (WindowCount <= 1)
        return 0;
    if (Zoomed) {
        Unzoom();
        return 1;
    }
    WithStatusRow();
    ZoomSaved = ScreenRect{WindowWork.left, WindowWork.top, WindowWork.right, WindowWork.bottom};
    FullTextArea();
    Zoomed = true;
    return 1;
}
