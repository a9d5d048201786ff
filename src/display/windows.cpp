/*
 * Keeps the windows in a ring of pool records and lays out the current one. That window is worked
 * on in WindowWork, and its ring record may be out of date until WriteBackCurrentWindow runs, so a
 * switch or a new window writes it back first. Window coordinates count from the text area's
 * corner, and WindowTextRect makes them absolute for drawing.
 */
#include "display/windows.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/window_ring.h"

#include <algorithm>

bool Zoomed;
ScreenRect ZoomSaved;

namespace {

bool StatusOnTop()
{
    return !IsOn(Settings.StatusLineAtBottom);
}

// The working copy goes back into its ring record, with the current file's
// place as this window's view.
void WriteBackCurrentWindow()
{
    WindowWork.buffer = CurrentBufferRecord;
    WindowWork.view = CurrentBufferView();
    WindowAt(CurrentWindow) = WindowWork;
}

} // namespace

void InitWindows()
{
    Zoomed = false;
    ZoomSaved = ScreenRect{};
}

// Expects the outer rectangle and takes the status row out of it. Rows 1..25 with the status line
// on top give statusRow 1, top 2 and 24 text rows. A second call without WithStatusRow or a fresh
// rectangle in between would lose another row.
void LayoutWindow()
{
    Window& w = WindowWork;
    w.totalHeight = w.bottom - w.top + 1;
    if (StatusOnTop()) {
        w.statusRow = w.top;
        w.top += 1;
    } else {
        w.statusRow = w.bottom;
        w.bottom -= 1;
    }
    w.textRows = w.visibleRows = w.bottom - w.top + 1;
    w.width = w.right - w.left + 1;
}

// Undoes the cut made by LayoutWindow, provided StatusLineAtBottom has not changed since.
void WithStatusRow()
{
    if (StatusOnTop())
        WindowWork.top -= 1;
    else
        WindowWork.bottom += 1;
}

int FullTextArea()
{
    WindowWork.left = 1;
    WindowWork.top = 1;
    WindowWork.right = TextArea.Width();
    WindowWork.bottom = TextArea.Height();
    LayoutWindow();
    StatusDirty = true;
    TextDirty = true;
    return 1;
}

bool CreateWindow(int left, int top, int right, int bottom)
{
    // Allocated before anything is linked, so a failure leaves the ring as it was.
    PoolAddr record = PoolAlloc(sizeof(Window));
    if (record == NullAddr) {
        OutOfMemoryReporter();
        return false;
    }
    Window fresh = WindowWork;
    if (CurrentWindow == NullAddr) {
        fresh.next = fresh.prev = record;
    } else {
        // Has to precede the link changes below: it copies the whole record and would overwrite
        // the new next link with the old one.
        WriteBackCurrentWindow();
        fresh.next = WindowWork.next;
        fresh.prev = CurrentWindow;
        // With a single window its next is itself, so both lines change the same record and a ring
        // of two results.
        WindowAt(WindowWork.next).prev = record;
        WindowAt(CurrentWindow).next = record;
    }
    fresh.left = left;
    fresh.top = top;
    fresh.right = right;
    fresh.bottom = bottom;
    fresh.serial = ++WindowSerialCounter;
    fresh.buffer = CurrentBufferRecord;
    fresh.view = CurrentBufferView();
    CurrentWindow = record;
    WindowWork = fresh;
    LayoutWindow();
    WindowAt(record) = WindowWork;
    ++WindowCount;
    ClampCursorRow();
    return true;
}

// Does not unlink the record from its neighbours. Only when one window remains is the ring closed,
// by linking the current window to itself.
void FreeWindow(PoolAddr record)
{
    PoolFree(record, sizeof(Window));
    --WindowCount;
    if (WindowCount == 1) {
        WindowWork.next = WindowWork.prev = CurrentWindow;
        WriteBackCurrentWindow();
    }
}

int16_t OneWindow()
{
    Zoomed = false;
    if (WindowCount > 1) {
        WriteBackCurrentWindow();
        for (PoolAddr addr = WindowWork.next; addr != CurrentWindow;) {
            // Read before the record is freed.
            PoolAddr next = WindowAt(addr).next;
            FreeWindow(addr);
            addr = next;
        }
    }
    FullTextArea();
    ClampCursorRow();
    // Windows are as wide as the text area, which narrows only when the
    // screen loses columns; the cursor then stays on the screen and the view
    // scrolls instead.
    if (CurrentBuffer.cursorScreenCol > WindowWork.width) {
        // With the cursor at column 95 on screen column 95 and a width of 80, the screen column
        // becomes 80 and the scroll offset 15.
        CurrentBuffer.cursorScreenCol = std::max(WindowWork.width, 1);
        CurrentBuffer.scrollOffset = CurrentBuffer.cursorCol - CurrentBuffer.cursorScreenCol;
    }
    return 1;
}

int SwitchWindow(int direction)
{
    // Comes first so that the window's own rectangle, not the zoomed one, is written back to the
    // ring.
    Unzoom();
    SaveCurrentBuffer();
    WriteBackCurrentWindow();
    CurrentWindow = direction == 0 ? WindowWork.next : WindowWork.prev;
    WindowWork = WindowAt(CurrentWindow);
    const WindowView view = WindowWork.view;
    SwitchToBuffer(view.bufferId);
    TakeView(view);
    WindowWork.view = view;
    LoadLine();
    StatusDirty = true;
    TextDirty = true;
    return 1;
}

void Unzoom()
{
    if (!Zoomed)
        return;
    // Cleared before the redraw, because RedrawAllWindows draws just one window while it is set,
    // and SwitchWindow calls back into this function.
    Zoomed = false;
    if (WindowCount > 1) {
        WindowWork.left = ZoomSaved.left;
        WindowWork.top = ZoomSaved.top;
        WindowWork.right = ZoomSaved.right;
        WindowWork.bottom = ZoomSaved.bottom;
        LayoutWindow();
        RedrawAllWindows();
    }
}

void RedrawAllWindows()
{
    if (FileCount == 0 || CurrentWindow == NullAddr)
        return;
    // Switching forward once per window goes round the ring and ends at the starting window. When
    // zoomed no switch is made, since that would end the zoom.
    int windows = Zoomed ? 1 : WindowCount;
    for (int i = 0; i < windows; ++i) {
        // Set again for each window, as the flags are shared by all of them.
        StatusDirty = true;
        TextDirty = true;
        RefreshWindow();
        if (!Zoomed)
            SwitchWindow(0);
    }
}

ScreenRect WindowTextRect()
{
    // Both origins are 1-based: a text area starting at column 2 and a window at column 1 give
    // absolute column 2.
    int left = TextArea.left + WindowWork.left - 1;
    int top = TextArea.top + WindowWork.top - 1;
    return ScreenRect{left, top, left + WindowWork.width - 1, top + WindowWork.textRows - 1};
}

void WindowTextOutput()
{
    SetOutputWindow(WindowTextRect());
}
