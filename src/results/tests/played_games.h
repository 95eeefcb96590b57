#pragma once

#include "result_format.h"

#include <string>

namespace brammelot::testing {

// A game played at random, as its log shows it.
struct LoggedGame {
    MoveRows rows;     // the move log's rows 1 to 10
    std::string score; // the score label after the last move
    int moves = 0;
};

// Plays up to `maxMoves` legal jumps chosen at random by the seed, through the
// game itself, from the starting position.
[[nodiscard]] LoggedGame playRandomGame(unsigned seed, int maxMoves);

} // namespace brammelot::testing
