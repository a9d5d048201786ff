// The Window record: one horizontal window and its view of a FileBuffer.
//
// Text operations keep the other windows' views in step with the text, so the
// record is defined here, beside the text it looks at; the screen code lays
// windows out and draws them.
#pragma once

#include "text/pool_address.h"

#include <cstdint>

// A window's copy of the view fields of the buffer it shows.
struct WindowView {
    uint32_t bufferId = 0;
    int cursorScreenCol = 1;
    int cursorRow = 1;
    int cursorCol = 1;
    int scrollOffset = 0;
    int32_t lineNumber = 0;
    PoolAddr node = NullAddr; // the cursor line's node
};

// All rows are text-area rows, 1-based. Records live in the line pool.
struct Window {
    PoolAddr next; // the window below; the bottom one's next is the top one
    PoolAddr prev;
    int left;        // always 1
    int top;         // first text row (status row excluded)
    int right;       // last column: the text area's width
    int bottom;      // last text row (status row excluded)
    int totalHeight; // rows including the status row
    int textRows;    // totalHeight - 1
    int width;       // right - left + 1
    int statusRow;   // row of the window's status line
    int visibleRows; // rows the cursor may use (= textRows)
    uint32_t serial; // unique number given at creation
    PoolAddr buffer; // the FileBuffer shown
    WindowView view;
};
