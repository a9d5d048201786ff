// Pop-up boxes: a rectangle of the screen saved, optionally framed, and used
// as the output window until it is closed again.
#pragma once

#include "display/video.h"
#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>

struct PopupEntry {
    size_t size = 0;            // bytes of saved cells: rows x columns x 2
    ScreenRect box;             // the whole box, frame included
    ScreenRect savedWindow;     // the output window before the box opened
    CellPosition savedPosition; // the write position before the box opened
    bool framed = false;        // the box is one cell larger than the window it leaves
    bool underEditor = false;   // the start-up box: it holds the user's screen, the editor is on it
    PoolAddr cells = NullAddr;  // the saved cells, row by row, in the line pool
};

constexpr int PopupCapacity = 4;
extern PopupEntry PopupStack[PopupCapacity];
extern int PopupDepth;

// A title starting with this byte draws no title and frames the box in
// ScreenFrameColor.
constexpr char ScreenFrameTitle = 0x01;

void InitPopups();

// Saves the rectangle (screen cells) and makes it, or with a frame of style
// 0..5 its inside, the output window; style 6 draws no frame. False, with no
// message, when four boxes are open, the rectangle is unusable or the line
// pool cannot hold the cells.
bool PopupOpen(int left, int top, int right, int bottom, int style, const char* title);
// Undoes the most recent PopupOpen; nothing with no box open.
void PopupClose();

// After a change of the screen's size inside a box's key wait: draws the
// editor anew beneath the open boxes with `drawEditor`, each box keeping its
// picture where it was (cut to the screen) and the cursor where it was.
void RedrawBeneathPopups(void (*drawEditor)());

// Top row for a box of n + 2 rows beside the cursor line: the box ends just
// above the cursor line when it fits there, else starts just below it, else
// starts at the top of the screen (always when no file is loaded).
int PopupTopRow(int n);
