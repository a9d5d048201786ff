// Resizing the current window with the arrow keys.
//
// The keys are read through the command reader in message mode, so Up, Down,
// Esc and Enter mean the same in every key binding and a macro can drive the
// resize as typed keys do.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/video.h"
#include "display/windows.h"
#include "input/command_reader.h"
#include "text/window_ring.h"
#include "ui/messages.h"
#include "windows/window_commands.h"

namespace {

// A window keeps its status row and at least three text rows.
constexpr int SmallestWindow = 4;

bool StatusOnTop()
{
    return !IsOn(Settings.StatusLineAtBottom);
}

int FullTop(const Window& window)
{
    return StatusOnTop() ? window.top - 1 : window.top;
}

int FullBottom(const Window& window)
{
    return StatusOnTop() ? window.bottom : window.bottom + 1;
}

// The edge between the current window and the one below (or above) it
// moves; the rows of both change together.
enum class Edge { Below, Above };

// The edge on the status line's side, unless the window stands against the
// text area's border there.
Edge MovingEdge()
{
    if (StatusOnTop())
        return FullTop(WindowWork) == 1 ? Edge::Below : Edge::Above;
    return FullBottom(WindowWork) == TextArea.Height() ? Edge::Above : Edge::Below;
}

// The current window's top or bottom edge moves by `rows`; it is laid out
// and drawn again.
void MoveOwnEdge(Edge edge, int rows)
{
    WithStatusRow();
    if (edge == Edge::Below)
        WindowWork.bottom += rows;
    else
        WindowWork.top += rows;
    LayoutWindow();
    StatusDirty = true;
    TextDirty = true;
    RefreshWindow();
}

// Moves the edge one row up (-1) or down (+1) when the window that loses
// the row keeps enough of them.
void MoveEdge(Edge edge, int rows)
{
    const PoolAddr neighbourAddr = edge == Edge::Below ? WindowWork.next : WindowWork.prev;
    const Window& neighbour = WindowAt(neighbourAddr);
    // Below: Up takes a row from the current window, Down from the one below.
    const bool currentLoses = (edge == Edge::Below) == (rows < 0);
    const int loserHeight = currentLoses ? WindowWork.totalHeight : neighbour.totalHeight;
    if (loserHeight <= SmallestWindow)
        return;
    const int towardsNeighbour = edge == Edge::Below ? 0 : 1;
    SwitchWindow(towardsNeighbour);
    MoveOwnEdge(edge == Edge::Below ? Edge::Above : Edge::Below, rows);
    SwitchWindow(1 - towardsNeighbour);
    MoveOwnEdge(edge, rows);
}

} // namespace

int16_t ResizeWindow()
{
    if (WindowCount <= 1 || Zoomed)
        return 0;
    for (;;) {
        ShowStatusMessage(" Press \x18\x19 to expand window up/down, ESCape to quit.");
        switch (GetCommand(MessageMode)) {
        case CommandId::CursorUp:
            MoveEdge(MovingEdge(), -1);
            break;
        case CommandId::CursorDown:
            MoveEdge(MovingEdge(), +1);
            break;
        case CommandId::Escape:
        case CommandId::Return:
            StatusDirty = true;
            return 1;
        default:
            break;
        }
    }
}
