#pragma once

#include "line.h"

namespace brammelot::solve {

// Keeps the `width` best-scoring positions after each move (each position
// once) and answers the best line it met. Fast and good, never a proof.
[[nodiscard]] Line beamSearch(const Board& start, int moves, int width);

} // namespace brammelot::solve
