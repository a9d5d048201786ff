// The per-turn refresh of the current window.
//
// Commands never draw text: they raise the flags of base/redraw_flags.h and
// the refresh draws what became stale, as little as it can: a cursor move
// within the window recolours two rows, typing redraws one line, the status
// line rewrites only the numbers that changed.
#pragma once

extern bool KeepMessage;      // a message sits on the status line: skip the next update once
extern bool ScreenUpdatesOff; // while set, the refresh, messages and prompts draw nothing
extern int HighlightedRow;    // window row last drawn in CursorLineColor; 0 = none

// Start values of the refresh state and the redraw flags.
void InitRefresh();

// Brings the current window up to date and puts the hardware cursor on the
// cursor's cell.
void RefreshWindow();

// The cursor row becomes at most the window's text height and at most the
// cursor's line number (line 3 can never stand on row 5).
void ClampCursorRow();
