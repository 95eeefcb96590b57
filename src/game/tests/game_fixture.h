#pragma once

#include "memory_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brammelot::testing {

// A square by its name: "E7" is (5, 7).
inline Square square(const std::string& name)
{
    return {name[0] - 'A' + 1, name[1] - '0'};
}

// A game in memory, played by square names.
struct GameBoard : MemoryGame {
    void select(const std::string& name)
    {
        game.select(square(name).col, square(name).row);
    }
    void move(const std::string& from, const std::string& to)
    {
        select(from);
        select(to);
    }
    [[nodiscard]] std::string at(const std::string& name) const
    {
        return field.cell(square(name).col, square(name).row);
    }
};

// Ten legal moves in selection order; three of them land on the ring.
inline const std::vector<std::string> kTenMoveGame = {
    "E7", "C9", "E3", "E1", "D3", "A3", "F7", "F9", "C4", "A6",
    "F3", "I6", "G8", "I8", "B6", "D8", "C6", "F3", "H7", "E4",
};

} // namespace brammelot::testing
