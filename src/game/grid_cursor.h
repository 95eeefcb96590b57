#pragma once

#include "square.h"

#include <optional>

namespace brammelot {

// Any grid's cells are counted as the field's squares are: column first, 0
// the header column or row.
using GridCell = Square;

// The keys that move a grid's current cell, whatever front end reads them.
enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The current cell of a grid with one header row and column, and where each
// of the player's inputs takes it. It never leaves the cells below and right
// of the headers. A front end asks where an input leads, lets its owner see
// (and perhaps refuse) the selection, then moves the cell with moveTo.
class GridCursor {
public:
    // A grid of cols × rows cells, headers included; at least one cell besides them.
    GridCursor(int cols, int rows);

    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] GridCell current() const { return current_; }
    // The bottom right cell, the far corner from (1, 1).
    [[nodiscard]] GridCell last() const { return {cols_ - 1, rows_ - 1}; }
    [[nodiscard]] bool selectable(GridCell c) const;

    // New bounds; the current cell goes back to (1, 1).
    void resize(int cols, int rows);

    // Each input's cell to select, or nothing when it selects none.
    // A press selects any selectable cell, the current one too.
    [[nodiscard]] std::optional<GridCell> press(GridCell c) const;
    // A held pointer that enters a cell selects it only when it is another.
    [[nodiscard]] std::optional<GridCell> enter(GridCell c) const;
    // A held pointer off the cells steps one cell its way on each axis whose
    // sign is not 0, held inside; nothing once against the edge.
    [[nodiscard]] std::optional<GridCell> step(int dCol, int dRow) const;
    // A key, plain or with Ctrl; nothing for a key that moves nothing or at
    // the edge it moves towards.
    [[nodiscard]] std::optional<GridCell> key(GridKey key, bool ctrl) const;

    // Makes `c` current; false, and nothing changes, when it already is or
    // cannot be selected.
    bool moveTo(GridCell c);

private:
    [[nodiscard]] std::optional<GridCell> ifMoved(GridCell c) const;

    int cols_;
    int rows_;
    GridCell current_{1, 1};
};

} // namespace brammelot
