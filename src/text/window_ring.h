// The ring of windows, as data.
//
// The screen code lays windows out and runs the window commands; the text
// store only needs to find the other windows' saved views, so that a line
// inserted, deleted or moved to a new node keeps them pointing at the same
// text.
#pragma once

#include "text/line_pool.h"
#include "text/window_record.h"

#include <cstdint>

extern PoolAddr CurrentWindow;       // record of the current window; NullAddr = none yet
extern Window WindowWork;            // working copy of the current window's record
extern int WindowCount;              // windows in the ring
extern uint32_t WindowSerialCounter; // last serial handed out; the first window gets 1

// No window exists yet.
void InitWindowRing();

// The record of a window that is not current (the current one is WindowWork).
inline Window& WindowAt(PoolAddr addr)
{
    return *PoolAt<Window>(addr);
}

// Visits every window except the current one, in ring order from the one
// after it. The working copy holds the current window's links.
template <class Visit> void ForEachOtherWindow(Visit visit)
{
    if (CurrentWindow == NullAddr)
        return;
    for (PoolAddr addr = WindowWork.next; addr != CurrentWindow && addr != NullAddr;) {
        Window& window = WindowAt(addr);
        addr = window.next;
        visit(window);
    }
}

// Visits every window, the current one first (as WindowWork).
template <class Visit> void ForEachWindow(Visit visit)
{
    if (CurrentWindow == NullAddr)
        return;
    visit(WindowWork);
    ForEachOtherWindow(visit);
}

// The current buffer's view fields, as a window keeps them, and the way back.
WindowView CurrentBufferView();
void TakeView(const WindowView& view);
