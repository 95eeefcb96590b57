#include "session.h"

#include "result_format.h"

#include <algorithm>

namespace brammelot::web {

void Session::press(Grid grid, GridCell cell)
{
    if (isSelectable(grid, cell))
        select(grid, cell);
}

void Session::enter(Grid grid, GridCell cell)
{
    if (isSelectable(grid, cell))
        selectIfMoved(grid, cell);
}

void Session::stepTowards(Grid grid, int dCol, int dRow)
{
    const GridCell from = current(grid);
    const GridCell edge = last(grid);
    selectIfMoved(grid, {std::clamp(from.col + std::clamp(dCol, -1, 1), 1, edge.col),
                         std::clamp(from.row + std::clamp(dRow, -1, 1), 1, edge.row)});
}

bool Session::key(Grid grid, GridKey key, bool ctrl)
{
    const auto to = keyMove(key, ctrl, current(grid), last(grid));
    if (!to)
        return false;
    currentOf(grid) = *to;
    return true;
}

const MemoryGrid& Session::texts(Grid grid) const
{
    return grid == Grid::Field ? game_.field : game_.log;
}

GridCell Session::current(Grid grid) const
{
    return grid == Grid::Field ? fieldCell_ : logCell_;
}

std::string Session::resultName() const
{
    // A browser saves into its own download folder, so there is no save path.
    return resultFileName({}, game_.score());
}

std::string Session::resultText() const
{
    return resultFileText(readMoveRows(game_.log));
}

GridCell& Session::currentOf(Grid grid)
{
    return grid == Grid::Field ? fieldCell_ : logCell_;
}

GridCell Session::last(Grid grid) const
{
    const MemoryGrid& g = texts(grid);
    return {g.colCount() - 1, g.rowCount() - 1};
}

// Header cells and cells beyond the grid are never selected.
bool Session::isSelectable(Grid grid, GridCell cell) const
{
    const GridCell edge = last(grid);
    return cell.col >= 1 && cell.row >= 1 && cell.col <= edge.col && cell.row <= edge.row;
}

void Session::select(Grid grid, GridCell cell)
{
    if (grid == Grid::Field)
        game_.game.select(cell.col, cell.row);
    currentOf(grid) = cell;
}

void Session::selectIfMoved(Grid grid, GridCell cell)
{
    if (cell != current(grid))
        select(grid, cell);
}

} // namespace brammelot::web
