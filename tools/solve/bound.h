#pragma once

#include "board.h"

#include <array>

namespace brammelot::solve {

using NumberCounts = std::array<int, kHighestStone + 1>; // index 0 unused

// How many stones carry each number.
[[nodiscard]] NumberCounts countsOf(const Board& board);

// When the stones of the highest number can first jump; stones of any lower
// number are taken to be free to jump at once.
struct TakeLimit {
    int highest = 0;    // the highest number on the field
    int below = 0;      // the next lower number on the field, 0 if none
    int highestFrom = 0; // no stone numbered `highest` jumps before this move (0 the next)
};
[[nodiscard]] TakeLimit takeLimit(const Board& board);

// How many stones `moves` jumps can take at most, the first being move `first`.
[[nodiscard]] int stonesTaken(const TakeLimit& limit, int first, int moves);

// The points of the `taken` highest stones of those counted, never the last one.
[[nodiscard]] int topStones(const NumberCounts& counts, int taken);

// An upper bound on the points that `moves` more jumps can score from `board`.
[[nodiscard]] int upperBound(const Board& board, int moves);

} // namespace brammelot::solve
