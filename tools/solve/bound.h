#pragma once

#include "board.h"

#include <array>

namespace brammelot::solve {

// An upper bound on the points that `moves` more jumps can score from `board`.
[[nodiscard]] int upperBound(const Board& board, int moves);

// The same bound, from how many stones carry each number (counts[0] unused).
[[nodiscard]] int upperBound(const std::array<int, kHighestStone + 1>& counts, int moves);

} // namespace brammelot::solve
