#include "grid_moves.h"

#include <algorithm>

namespace brammelot {

std::optional<GridCell> keyMove(int key, Qt::KeyboardModifiers modifiers, GridCell current, GridCell last)
{
    // Shift and Alt change nothing: a grid has one current cell and no ranges.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const GridCell c = current;
    // Every row and column is in view, so a page is the whole way to the edge.
    std::optional<GridCell> to;
    switch (key) {
    case Qt::Key_Left: to = ctrl ? GridCell{1, c.row} : GridCell{c.col - 1, c.row}; break;
    case Qt::Key_Right: to = ctrl ? GridCell{last.col, c.row} : GridCell{c.col + 1, c.row}; break;
    case Qt::Key_Up: if (!ctrl) to = GridCell{c.col, c.row - 1}; break;
    case Qt::Key_Down: if (!ctrl) to = GridCell{c.col, c.row + 1}; break;
    case Qt::Key_Home: to = ctrl ? GridCell{1, 1} : GridCell{1, c.row}; break;
    case Qt::Key_End: to = ctrl ? last : GridCell{last.col, c.row}; break;
    case Qt::Key_PageUp: to = GridCell{c.col, 1}; break;
    case Qt::Key_PageDown: to = GridCell{c.col, last.row}; break;
    default: break;
    }
    if (to) {
        to->col = std::clamp(to->col, 1, last.col);
        to->row = std::clamp(to->row, 1, last.row);
    }
    return to;
}

} // namespace brammelot
