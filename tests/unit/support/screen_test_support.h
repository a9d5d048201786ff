// Small readers of the cell grid for screen tests.
#pragma once

#include "platform/cell_grid.h"
#include "platform/cell_text.h"

#include <string>
#include <vector>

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

// What a 1-based screen row shows from column first to last, as UTF-8 the
// way a terminal draws it: a wide character once for its two cells.
inline std::string ShownText(int row, int first = 1, int last = 0)
{
    if (last == 0)
        last = GridCols;
    std::vector<GlyphCell> cells(static_cast<size_t>(GridCols));
    ShowableRow(&GridCell(row - 1, 0), &GridGlyph(row - 1, 0), GridCols, cells.data());
    std::string text;
    for (int col = first; col <= last; ++col)
        AppendCellText(text, cells[size_t(col - 1)]);
    return text;
}
