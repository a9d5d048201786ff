// The block's part of a line: which columns of a line lie inside the block,
// and the text a transfer takes from the cursor line.
#pragma once

#include "base/text_char.h"

#include <cstdint>

// Columns first..last, 1-based and inclusive; empty when last < first.
struct ColumnRange {
    int first;
    int last;
};

// Stored bytes of a line, or of a piece of one.
struct LineSlice {
    const uint8_t* text;
    int length; // bytes, 0 or more
};

// Kinds 0 and 1: the block runs as a stream of text from its begin to its end.
bool IsCharKind(uint8_t kind);

// The block takes this line as it is stored: every line of a line block and
// the middle lines of a character block.
bool BlockTakesWholeLine(int32_t line);

// The block's columns on a line of `length` characters, within its text:
// from the begin column (on the first line and on every line of a column
// block, otherwise 1) to the end column - 1 (on the last line and on every
// line of a column block, but never past the text), otherwise the length.
ColumnRange BlockColumnsOf(int32_t line, int length);
// The same for a line's `length` columns, taking whole characters: an edge
// inside a wide character takes all of it.
ColumnRange BlockColumnsOf(int32_t line, const TextChar* columns, int length);
// The same for the cursor line.
ColumnRange BlockColumnsOnLine();

// The block's part of the cursor line, as stored bytes: the node as stored
// (tabs as they are) where the block takes the whole line, else the stored
// form of its columns of the CurrentLine, valid until the next call. The
// cursor line must be committed.
LineSlice BlockTextOfLine();

// How a character block ends on its last line, stored with the buffer that
// receives it so an insertion rebuilds the same shape.
enum BlockEndKindValue : uint8_t {
    EndsInsideLine = 0,  // the rest of the last line is not in the block
    EndsBeyondText = 1,  // more than one column past the text: the line end is in it
    EndsWithLineEnd = 2, // end column 513
};
// The end kind of a character block whose end column (after an end in
// column 1 became the previous line's end) lies on a line of `length`
// characters.
uint8_t CharBlockEndKind(int endCol, int length);
