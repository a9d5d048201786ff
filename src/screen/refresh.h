// The per-turn refresh of the current window.
//
// Commands never draw text: they raise the flags of core/redraw_flags.h and
// the refresh draws what became stale, as little as it can.
#pragma once

extern bool KeepMessage;      // a message sits on the status line: skip the next update once
extern bool ScreenUpdatesOff; // while set, the refresh, messages and prompts draw nothing
extern int HighlightedRow;    // window row last drawn in CursorLineColor; 0 = none

// Start values of the refresh state and the redraw flags.
void InitRefresh();
