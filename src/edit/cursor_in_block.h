// Where the cursor stands against the block.
#pragma once

// The block belongs to the current buffer and holds the cursor line.
bool LineInBlock();
// LineInBlock, and the cursor column lies in the block's columns on this line:
// from the begin column (on the first line and on every line of a column
// block) to the end column - 1 (on the last line and every column-block line).
bool CursorInBlock();
