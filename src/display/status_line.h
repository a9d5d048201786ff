// Drawing the current window's status line: only what changed since it was
// last drawn (status_fields.h builds the text).
#pragma once

// Skipped once after a message was written over the status line
// (KeepMessage), and while ScreenUpdatesOff is set.
void DrawStatusLine();
