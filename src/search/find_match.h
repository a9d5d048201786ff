// The search engine: finds SearchString in the current file from the
// cursor, with the flags of the last options prompt.
#pragma once

#include <cstdint>

// offset 1 starts after the character under the cursor, 0 at it; again is
// true for a repeated search (SearchNext, and every search of a replace run
// after its first). On a match the cursor stands on its first character and
// the result is true. Otherwise the cursor is back where it was, the user
// was told why ("Block not marked", "Cursor not in block", "INTERRUPTED" or
// the " Not found." message, which a replace keeps quiet) and the result is
// false.
bool FindMatch(int offset, bool again);

// Redraws the window now and colours `length` cells from the cursor in
// FoundColor, until the window is next redrawn. Nothing while
// ScreenUpdatesOff is set.
void ShowFoundHighlight(int length);

// The display columns of the block on a line, for the Local option: left
// and right limits, inclusive.
int BlockLeftLimit(int32_t line);
int BlockRightLimit(int32_t line);
