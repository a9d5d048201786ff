/*
 * Defines the window ring's globals and copies the view fields from the current buffer into a
 * window's view and back. The two copies mirror each other, so a field added to one belongs in the
 * other.
 */
#include "text/window_ring.h"

#include "text/buffer_ring.h"

PoolAddr CurrentWindow;
Window WindowWork;
int WindowCount;
uint32_t WindowSerialCounter;

void InitWindowRing()
{
    CurrentWindow = NullAddr;
    WindowWork = Window{};
    WindowCount = 0;
    WindowSerialCounter = 0;
}

WindowView CurrentBufferView()
{
    WindowView view;
    view.bufferId = CurrentBuffer.id;
    view.cursorScreenCol = CurrentBuffer.cursorScreenCol;
    view.cursorRow = CurrentBuffer.cursorRow;
    view.cursorCol = CurrentBuffer.cursorCol;
    view.scrollOffset = CurrentBuffer.scrollOffset;
    view.lineNumber = CurrentBuffer.currentLineNumber;
    view.node = CurrentBuffer.currentNode;
    return view;
}

// The view's bufferId is not looked at: the buffer it belongs to must already be the current one.
void TakeView(const WindowView& view)
{
    CurrentBuffer.cursorScreenCol = view.cursorScreenCol;
    CurrentBuffer.cursorRow = view.cursorRow;
    CurrentBuffer.cursorCol = view.cursorCol;
    CurrentBuffer.scrollOffset = view.scrollOffset;
    CurrentBuffer.currentLineNumber = view.lineNumber;
    CurrentBuffer.currentNode = view.node;
}
