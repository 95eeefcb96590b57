#pragma once

#include "field.h"
#include "game.h"
#include "memory_grid.h"
#include "move_log.h"

namespace brammelot {

// A game on controls held in memory, labelled as the window starts it: where
// the companions replay lines through the real rule.
struct MemoryGame {
    MemoryGrid field{kFieldCols, kFieldRows};
    MemoryGrid log{kLogCols, kLogRows};
    MemoryCaption label1{"Van"};
    MemoryCaption label2{"0"};
    MemoryCaption label4;
    MemoryCaption label5;
    Game game{{field, log, label1, label2, label4, label5}};

    MemoryGame() { game.create(); }
    // The game refers to the controls above, so a copy would play on another's.
    MemoryGame(const MemoryGame&) = delete;
    MemoryGame& operator=(const MemoryGame&) = delete;

    // Picks the stone on `from`, then selects `to` as its target.
    void move(Square from, Square to)
    {
        game.select(from.col, from.row);
        game.select(to.col, to.row);
    }
    [[nodiscard]] bool occupied(Square s) const { return !field.cell(s.col, s.row).empty(); }
    [[nodiscard]] std::string name(Square s) const { return cellName(field, s); }
};

} // namespace brammelot
