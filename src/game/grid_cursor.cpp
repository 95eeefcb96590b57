/*
 * Keeps a grid's current cell and works out where mouse, wheel-like steps and keys would take it.
 * The const methods only propose a cell, or nothing; moveTo alone changes the current cell after a
 * resize. Row 0 and column 0 are headers and are never proposed.
 */
#include "grid_cursor.h"

#include <algorithm>

namespace brammelot {

GridCursor::GridCursor(int cols, int rows)
{
    resize(cols, rows);
}

void GridCursor::resize(int cols, int rows)
{
    // At least two columns and rows leave one selectable cell beside the headers, so cell (1, 1)
    // exists and the clamps below never get an upper bound under 1.
    cols_ = std::max(cols, 2);
    rows_ = std::max(rows, 2);
    current_ = {1, 1};
}

bool GridCursor::selectable(GridCell c) const
{
    return c.col >= 1 && c.col < cols_ && c.row >= 1 && c.row < rows_;
}

std::optional<GridCell> GridCursor::ifMoved(GridCell c) const
{
    if (c == current_)
        return std::nullopt;
    return c;
}

// Unlike enter, this also answers the current cell, so pressing it again still counts as a
// selection.
std::optional<GridCell> GridCursor::press(GridCell c) const
{
    if (!selectable(c))
        return std::nullopt;
    return c;
}

std::optional<GridCell> GridCursor::enter(GridCell c) const
{
    if (!selectable(c))
        return std::nullopt;
    return ifMoved(c);
}

std::optional<GridCell> GridCursor::step(int dCol, int dRow) const
{
    const GridCell edge = last();
    // Movement is cut to one cell each way, so a dCol of 5 counts as 1. At an edge the clamp gives
    // back the current cell, and the answer is nothing.
    return ifMoved({std::clamp(current_.col + std::clamp(dCol, -1, 1), 1, edge.col),
                    std::clamp(current_.row + std::clamp(dRow, -1, 1), 1, edge.row)});
}

std::optional<GridCell> GridCursor::key(GridKey key, bool ctrl) const
{
    const GridCell c = current_;
    const GridCell edge = last();
    // Every row and column is in view, so a page is the whole way to the edge.
    std::optional<GridCell> to;
    switch (key) {
    case GridKey::Left: to = ctrl ? GridCell{1, c.row} : GridCell{c.col - 1, c.row}; break;
    case GridKey::Right: to = ctrl ? GridCell{edge.col, c.row} : GridCell{c.col + 1, c.row}; break;
    // With Ctrl, Up and Down leave the target unset, so the key proposes nothing.
    case GridKey::Up: if (!ctrl) to = GridCell{c.col, c.row - 1}; break;
    case GridKey::Down: if (!ctrl) to = GridCell{c.col, c.row + 1}; break;
    case GridKey::Home: to = ctrl ? GridCell{1, 1} : GridCell{1, c.row}; break;
    case GridKey::End: to = ctrl ? edge : GridCell{edge.col, c.row}; break;
    case GridKey::PageUp: to = GridCell{c.col, 1}; break;
    case GridKey::PageDown: to = GridCell{c.col, edge.row}; break;
    }
    if (!to)
        return std::nullopt;
    // The cases may overshoot by one: Left from column 1 asks for column 0, is clamped back to 1
    // and so proposes no move.
    return ifMoved({std::clamp(to->col, 1, edge.col), std::clamp(to->row, 1, edge.row)});
}

bool GridCursor::moveTo(GridCell c)
{
    // Returns true only for a real change, so a caller can tell whether the current cell is a new
    // one.
    if (!selectable(c) || c == current_)
        return false;
    current_ = c;
    return true;
}

} // namespace brammelot
