#pragma once

#include "field.h"
#include "game.h"
#include "memory_grid.h"
#include "move_log.h"

#include <optional>
#include <string>

namespace brammelot {

// A game on controls held in memory, labelled as the window starts it: where
// the companions replay lines through the real rule.
struct MemoryGame {
    MemoryGrid field{kFieldCols, kFieldRows};
    MemoryGrid log{kLogCols, kLogRows};
    MemoryCaption fromCaption{"Van"};
    MemoryCaption scoreCaption{"0"};
    MemoryCaption pickedCaption;
    MemoryCaption toCaption;
    Game game{{field, log, fromCaption, scoreCaption, pickedCaption, toCaption}};

    MemoryGame() { game.create(); }
    // The game refers to the controls above, so a copy would play on another's.
    MemoryGame(const MemoryGame&) = delete;
    MemoryGame& operator=(const MemoryGame&) = delete;

    // A player's two clicks, with no stone picked before: the stone on `from`,
    // then `to` as its target. Answers the move as the log records it, or
    // nothing where the game makes none (an empty `from`, a jump the rule
    // refuses, a game that is over); the pick ends either way.
    [[nodiscard]] std::optional<LoggedMove> play(Square from, Square to);

    [[nodiscard]] std::string score() const { return scoreCaption.caption(); }
    // The number on a square of the field; 0 where it is empty.
    [[nodiscard]] int stone(Square s) const;
    // Puts a stone (0: none) on a square, for play from another position.
    void setStone(Square s, int stone);
    [[nodiscard]] bool occupied(Square s) const { return stone(s) != 0; }
    [[nodiscard]] std::string name(Square s) const { return cellName(field, s); }
};

} // namespace brammelot
