// Drawing one text row of the current window: tabs expanded, scrolled by
// the window's horizontal offset, cut or padded to the window width, and the
// marked block coloured.
#pragma once

#include <cstdint>

constexpr char EndOfFileMarker[] = "<*** End of File ***>";

// Draws `text` (a raw line, tabs not expanded) on window row `row`, asking
// for `colour` (TextColor or CursorLineColor; a block in the current file
// decides otherwise). The line number comes from the row: the cursor line
// stands on the cursor row. Returns row + 1.
int DrawTextLine(int row, uint8_t colour, const uint8_t* text, int length);

// The row after the last line: the end-of-file marker (when ShowEofMarker is
// on) at the left edge and blanks after it.
void DrawEndOfFileRow(int row);
// A row below the end of the file: blanks in TextColor.
void DrawBlankRow(int row);
