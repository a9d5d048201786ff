// The cell grid: the editor's video memory. One CP437 character byte and one
// PC attribute byte per cell, row by row. The video layer writes it; a
// backend shows it.
#pragma once

#include <cstdint>

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

extern Cell* GridCells;  // GridRows * GridCols cells
extern int GridCols;
extern int GridRows;

// Makes a blank grid of the given size (the old contents are dropped).
void ResizeGrid(int cols, int rows);

inline Cell& GridCell(int row0, int col0) { return GridCells[row0 * GridCols + col0]; }
