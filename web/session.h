#pragma once

#include "grid_moves.h"
#include "memory_game.h"

#include <string>

namespace brammelot::web {

enum class Grid { Field = 0, Log = 1 };

// What the page plays on: the game on controls held in memory, and the current
// cell of each grid, moved as the window's grids move theirs. A selection in
// the field goes to the game; one in the log only moves its current cell.
class Session {
public:
    // A click on a cell, or Space or Enter on the current one: a selection,
    // also of the cell that is current already.
    void press(Grid grid, GridCell cell);
    // The pointer, held down since a press, is over `cell`.
    void enter(Grid grid, GridCell cell);
    // The held pointer is off the squares, in the direction (dCol, dRow).
    void stepTowards(Grid grid, int dCol, int dRow);
    // A key moves the current cell and selects nothing: picking and landing
    // are left to Space and Enter. False for a key that moves nothing.
    bool key(Grid grid, GridKey key, bool ctrl);
    // "Reset": the game starts again; the current cells stay where they are.
    void reset() { game_.game.reset(); }

    [[nodiscard]] const MemoryGame& game() const { return game_; }
    [[nodiscard]] const MemoryGrid& texts(Grid grid) const;
    [[nodiscard]] GridCell current(Grid grid) const;

    // "Save": the result file's name (with no save path) and its bytes.
    [[nodiscard]] std::string resultName() const;
    [[nodiscard]] std::string resultText() const;

private:
    [[nodiscard]] GridCell& currentOf(Grid grid);
    [[nodiscard]] GridCell last(Grid grid) const;
    [[nodiscard]] bool isSelectable(Grid grid, GridCell cell) const;
    void select(Grid grid, GridCell cell);
    void selectIfMoved(Grid grid, GridCell cell);

    MemoryGame game_;
    GridCell fieldCell_{1, 1};
    GridCell logCell_{1, 1};
};

} // namespace brammelot::web
