// The cell grid: the editor's video memory. One CP437 character byte and one
// PC attribute byte per cell, row by row, and beside them the glyph plane:
// for a cell that shows a character of UTF-8 text, that character. The
// video layer writes it; a backend shows it.
#pragma once

#include "base/text_char.h"

#include <cstdint>

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

extern Cell* GridCells; // GridRows * GridCols cells
// GridRows * GridCols: 0 where the cell shows its CP437 byte; otherwise the
// column character it shows (a code point, a cluster, or WideTail, the
// second cell of the wide character in the cell before).
extern TextChar* GridGlyphs;
extern int GridCols;
extern int GridRows;

// Makes a blank grid of the given size (the old contents are dropped).
void ResizeGrid(int cols, int rows);

inline Cell& GridCell(int row0, int col0)
{
    return GridCells[row0 * GridCols + col0];
}
inline TextChar& GridGlyph(int row0, int col0)
{
    return GridGlyphs[row0 * GridCols + col0];
}
