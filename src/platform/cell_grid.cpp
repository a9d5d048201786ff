/*
 * Owns the cells and glyphs in two vectors and publishes raw pointers to them.
 */
#include "platform/cell_grid.h"

#include <cstddef>
#include <vector>

namespace {
std::vector<Cell> Storage;
std::vector<TextChar> GlyphStorage;
} // namespace

Cell* GridCells = nullptr;
TextChar* GridGlyphs = nullptr;
int GridCols = 0;
int GridRows = 0;

void ResizeGrid(int cols, int rows)
{
    Storage.assign(size_t(cols) * size_t(rows), Cell{});
    GlyphStorage.assign(size_t(cols) * size_t(rows), 0);
    // assign may reallocate, so both pointers are taken anew; those kept from an earlier grid are
    // invalid.
    GridCells = Storage.data();
    GridGlyphs = GlyphStorage.data();
    GridCols = cols;
    GridRows = rows;
}
