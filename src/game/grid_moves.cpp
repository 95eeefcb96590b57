/*
 * Works out where a key leads in two steps: the switch proposes a cell that may lie one step
 * outside the grid, then the clamp pulls it back between (1, 1) and `last`. It keeps no state.
 */
#include "grid_moves.h"

#include <algorithm>

namespace brammelot {

std::optional<GridCell> keyMove(GridKey key, bool ctrl, GridCell current, GridCell last)
{
    const GridCell c = current;
    // Every row and column is in view, so a page is the whole way to the edge.
    std::optional<GridCell> to;
    switch (key) {
    case GridKey::Left: to = ctrl ? GridCell{1, c.row} : GridCell{c.col - 1, c.row}; break;
    case GridKey::Right: to = ctrl ? GridCell{last.col, c.row} : GridCell{c.col + 1, c.row}; break;
    // With Ctrl, Up and Down leave `to` empty.
    case GridKey::Up: if (!ctrl) to = GridCell{c.col, c.row - 1}; break;
    case GridKey::Down: if (!ctrl) to = GridCell{c.col, c.row + 1}; break;
    case GridKey::Home: to = ctrl ? GridCell{1, 1} : GridCell{1, c.row}; break;
    case GridKey::End: to = ctrl ? last : GridCell{last.col, c.row}; break;
    case GridKey::PageUp: to = GridCell{c.col, 1}; break;
    case GridKey::PageDown: to = GridCell{c.col, last.row}; break;
    }
    if (to) {
        // Left from (1, 4) proposes (0, 4) and answers (1, 4). std::clamp needs `last` to be at
        // least (1, 1).
        to->col = std::clamp(to->col, 1, last.col);
        to->row = std::clamp(to->row, 1, last.row);
    }
    return to;
}

} // namespace brammelot
