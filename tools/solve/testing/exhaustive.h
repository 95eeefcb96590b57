#pragma once

#include "board.h"

#include <cstdint>

namespace brammelot::solve {

// Tries every line of `moves` jumps, no cleverness: the reference the solver
// is checked and measured against. Counts the positions it visits.
[[nodiscard]] int exhaustiveBest(const Board& start, int moves, std::uint64_t* nodes = nullptr);

} // namespace brammelot::solve
