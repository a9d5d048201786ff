#include "platform/cell_grid.h"

#include <cstddef>
#include <vector>

namespace {
std::vector<Cell> Storage;
}

Cell* GridCells = nullptr;
int GridCols = 0;
int GridRows = 0;

void ResizeGrid(int cols, int rows)
{
    Storage.assign(size_t(cols) * size_t(rows), Cell{});
    GridCells = Storage.data();
    GridCols = cols;
    GridRows = rows;
}
