// What the next refresh has to redraw. Commands raise these; the refresh
// clears them.
#pragma once

extern bool TextDirty;     // redraw the whole current window
extern bool LineRedisplay; // redraw the cursor line
extern bool StatusDirty;   // redraw the status line

// A fresh editor has drawn no window and no status line yet.
void InitRedrawFlags();
