/*
 * Keeps the grid's texts in one flat vector, row after row, with reads and writes both going
 * through the bounds check in `index`.
 */
#include "memory_grid.h"

#include <stdexcept>

namespace brammelot {

MemoryGrid::MemoryGrid(int cols, int rows)
    : cols_(cols), rows_(rows),
      cells_(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows))
{
    if (cols <= 0 || rows <= 0)
        throw std::invalid_argument("a grid needs at least one cell");
}

std::string MemoryGrid::cell(int col, int row) const
{
    return cells_[index(col, row)];
}

void MemoryGrid::setCell(int col, int row, const std::string& text)
{
    cells_[index(col, row)] = text;
}

std::size_t MemoryGrid::index(int col, int row) const
{
    // Without the column check, column 4 of a 4-column grid would land in the next row.
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
        throw std::out_of_range("grid index out of range");
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_)
           + static_cast<std::size_t>(col);
}

} // namespace brammelot
