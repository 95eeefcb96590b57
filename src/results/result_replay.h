#pragma once

#include "move_log.h"
#include "result_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace brammelot {

struct Replay {
    std::string score; // the score the game shows after the moves that were legal
    std::optional<ResultFault> fault;
};

// Plays the moves from the starting position through the game itself, line 1
// first, and stops at the first move that is not a legal jump or whose points
// differ from what the jump scores.
[[nodiscard]] Replay replayMoves(const std::vector<LoggedMove>& moves);

} // namespace brammelot
