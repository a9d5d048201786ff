// Moving text between the block and a buffer: every block command stores
// the block into a buffer (the scrap, the work buffer, a named buffer or the
// file's undelete buffer) or inserts a buffer's text at the cursor. A stored
// buffer keeps the block's kind, width and end kind, so that inserting it
// rebuilds the same shape.
#pragma once

#include <cstdint>

enum StoreFlag : unsigned {
    StoreDelete = 1,     // the block leaves the text
    StoreAppend = 2,     // after what the buffer holds, instead of replacing it
    StoreKeepMarked = 4, // the block stays marked when it stays in the text
    StoreForMove = 8,    // MoveBlock: a cursor inside a column block keeps its column
};

enum InsertFlag : unsigned {
    InsertRemoveFromSource = 1, // each line leaves the buffer as it is inserted
    InsertKeepMarked = 2,       // the inserted text stays marked
    InsertColumns = 4,          // a column block pushes the text right instead of overwriting
};

// The block, in whichever buffer it is, into the kind 1 buffer of this name
// (made when there is none). Without a valid block, with BlockDefaultsToLine
// on, the cursor line. False when nothing could be stored; a failure part
// way keeps what was stored and leaves the rest of the block in the text.
bool StoreBlock(const char* name, unsigned flags);

// The text of the kind 1 buffer of this name at the cursor, marked as the
// block, in the shape it was stored in; the cursor stays. False when there
// is no such buffer, it is the current one or empty, or an insertion failed
// (what was inserted stays).
bool InsertBuffer(const char* name, unsigned flags);

// Splits the cursor line at the cursor, the line padded up to it and the
// padding kept, so the split point is the cursor column.
bool SplitAtCursorPadded();
