// Windows: the text area divided into horizontal windows, each with its own
// status row and its own view of a FileBuffer.
//
// The records and their ring live in text/window_ring.h; this is their
// layout on the screen, making them, and moving between them. Rows are
// text-area rows, 1-based.
#pragma once

#include "display/video.h"
#include "text/pool_address.h"

extern bool Zoomed;          // the current window fills the whole text area
extern ScreenRect ZoomSaved; // its full rectangle (status row included) before that

void InitWindows();

// The working copy's rectangle holds the full window (status row included);
// this sets the status row and turns the rectangle into the text rows.
void LayoutWindow();
// Turns the working copy's text rectangle back into the full one, before
// its layout changes.
void WithStatusRow();
// The current window becomes the whole text area, laid out; everything of
// it redraws. Returns 1.
int FullTextArea();

// A new window over the rectangle (status row included), linked in after the
// current one, showing the current file at the current place; it becomes
// current. False after "Out of memory" when no record can be had.
bool CreateWindow(int left, int top, int right, int bottom);

// Gives a window's record back to the line pool; when one window remains,
// the current one rings itself and is written back.
void FreeWindow(PoolAddr record);

// Direction 0: the next window (the one below, or the top one from the
// bottom), 1: the previous one. Each window comes back exactly where it was.
// Returns 1.
int SwitchWindow(int direction);
// Gives a zoomed window its rectangle back and redraws every window.
void Unzoom();
// Redraws every window, the current one first, ending in the current one;
// while zoomed, only the current one. Nothing while no file is loaded.
void RedrawAllWindows();

// Every other window goes; the current one takes the whole text area.
int16_t OneWindow();

// Where the current window is on the screen, in absolute cells.
ScreenRect WindowTextRect();
// Makes the current window's text rows the output window.
void WindowTextOutput();
