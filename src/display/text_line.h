// Drawing one text row of the current window: tabs expanded, scrolled by
// the window's horizontal offset, cut or padded to the window width, and the
// marked block coloured.
#pragma once

#include "base/text_char.h"

#include <cstdint>

constexpr char EndOfFileMarker[] = "<*** End of File ***>";

// Draws a line's `count` columns (text/line_columns.h) on window row `row`,
// asking for `colour` (TextColor or CursorLineColor; a block in the current
// file decides otherwise). The line number comes from the row: the cursor
// line stands on the cursor row. A wide character cut by an edge of the
// window shows as a blank. Returns row + 1.
int DrawTextLine(int row, uint8_t colour, const TextChar* columns, int count);
// The same for a line as stored (its tabs not expanded).
int DrawStoredLine(int row, uint8_t colour, const uint8_t* text, int length);

// The row after the last line: the end-of-file marker (when ShowEofMarker is
// on) at the left edge and blanks after it.
void DrawEndOfFileRow(int row);
// A row below the end of the file: blanks in TextColor.
void DrawBlankRow(int row);
