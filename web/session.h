#pragma once

#include "grid_cursor.h"
#include "inbox.h"
#include "memory_game.h"
#include "verdict.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot::web {

enum class Grid { Field = 0, Log = 1 };

// What the page plays on: the game on controls held in memory, and the current
// cell of each grid, moved as the window's grids move theirs. A selection in
// the field goes to the game; one in the log only moves its current cell.
class Session {
public:
    // A click or tap on a cell: a selection, also of the cell that is current
    // already. Another stone pressed while one is picked is picked instead:
    // on a page the first tap is often on the wrong stone.
    void press(Grid grid, GridCell cell);
    // Space or Enter: a press on the current cell.
    void pressCurrent(Grid grid);
    // The pointer, held down since a press, is over `cell`.
    void enter(Grid grid, GridCell cell);
    // The held pointer is off the squares, in the direction (dCol, dRow).
    void stepTowards(Grid grid, int dCol, int dRow);
    // A key moves the current cell and selects nothing: picking and landing
    // are left to Space and Enter. False when the current cell stays.
    bool key(Grid grid, GridKey key, bool ctrl);
    // "Reset": the game starts again; the current cells stay where they are.
    void reset();

    // A new game with moves such as "D7-I2,H8-H3" played through the rule.
    // Nothing when every move was made; otherwise why the first one that was
    // not is refused, the moves before it staying played. Moves longer than
    // kLongestMovesText are refused whole, and the game stays as it was.
    std::optional<std::string> playMoves(std::string_view moves);
    // A result file the player opened: checked as brammelot-check checks it,
    // and played as a new game when it is genuine.
    Verdict openResult(std::string_view fileName, std::string_view bytes);
    // What playMoves would say of `moves` on a new game, leaving this one be.
    [[nodiscard]] static std::optional<std::string> faultIn(std::string_view moves);

    // The squares the picked stone may jump to, as the rule finds them; none
    // while no stone is picked.
    [[nodiscard]] std::vector<Square> targets() const;

    [[nodiscard]] const MemoryGame& game() const { return game_; }
    [[nodiscard]] const MemoryGrid& texts(Grid grid) const;
    [[nodiscard]] GridCell current(Grid grid) const;
    // The moves played, as playMoves takes them.
    [[nodiscard]] std::string movesText() const;
    // Why the last selection, a target, made no move, in the checker's words;
    // empty after any other selection, and when the picked stone itself was
    // selected again to put it back.
    [[nodiscard]] const std::string& refusal() const { return refusal_; }

    // "Save": the result file's name (with no save path) and its bytes.
    [[nodiscard]] std::string resultName() const;
    [[nodiscard]] std::string resultText() const;

private:
    [[nodiscard]] GridCursor& cursor(Grid grid);
    void select(Grid grid, std::optional<GridCell> cell);

    MemoryGame game_;
    std::string refusal_;
    GridCursor fieldCursor_{game_.field.colCount(), game_.field.rowCount()};
    GridCursor logCursor_{game_.log.colCount(), game_.log.rowCount()};
};

} // namespace brammelot::web
