#pragma once

#include <optional>

namespace brammelot {

// A cell of a grid, column first; 0 is the header column or row.
struct GridCell {
    int col = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// The keys that move a grid's current cell, whatever front end reads them.
enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// Where a key moves the current cell of a grid whose selectable cells run from
// (1, 1) to `last`; nothing for a key that moves nothing. The answer may be the
// current cell itself, at an edge.
[[nodiscard]] std::optional<GridCell> keyMove(GridKey key, bool ctrl, GridCell current, GridCell last);

} // namespace brammelot
