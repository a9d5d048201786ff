// Small readers of the cell grid for screen tests.
#pragma once

#include "platform/cell_grid.h"

#include <string>

// Characters of a 1-based screen row, columns first..last.
inline std::string RowText(int row, int first = 1, int last = 0)
{
    if (last == 0)
        last = GridCols;
    std::string text;
    for (int col = first; col <= last; ++col)
        text += char(GridCell(row - 1, col - 1).ch);
    return text;
}

inline const Cell& CellAt1(int column, int row)
{
    return GridCell(row - 1, column - 1);
}
