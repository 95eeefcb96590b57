#pragma once

#include <Qt>

#include <optional>

namespace brammelot {

// A cell of a grid, column first; 0 is the header column or row.
struct GridCell {
    int col = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// Where a key moves the current cell of a grid whose selectable cells run from
// (1, 1) to `last`; nothing for a key that moves nothing. The answer may be the
// current cell itself, at an edge.
[[nodiscard]] std::optional<GridCell> keyMove(int key, Qt::KeyboardModifiers modifiers, GridCell current,
                                              GridCell last);

} // namespace brammelot
