#pragma once

#include "memory_game.h"
#include "move_log.h"
#include "result_reader.h"
#include "square.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brammelot {

// A move the game made in a replay, as its log records it.
struct ReplayedMove {
    std::size_t index; // 0 for line 1
    Square from;
    Square to;
    LoggedMove logged;
};

// Where a replay stopped: the line to blame and why, in the checker's words.
struct ReplayStop {
    enum class Cause { NotSquares, Refused, OtherPoints };
    Cause cause;
    ResultFault fault;
    std::string scored; // what the game scored the move, for OtherPoints
};

// Plays the moves through the game itself from the position `game` shows,
// line 1 first, and stops at the first move that does not name two squares,
// is not a legal jump, or whose points differ from what the jump scores (a
// move text's moves carry none, so theirs are not compared).
// `made` hears of each move the game made before the next is tried.
[[nodiscard]] std::optional<ReplayStop> replayOn(MemoryGame& game, const std::vector<LoggedMove>& moves,
                                                 const std::function<void(const ReplayedMove&)>& made = {});

struct Replay {
    std::string score; // the score the game shows after the moves that were legal
    std::optional<ResultFault> fault;
};

// A result file's moves replayed from the starting position; a file holds no
// more moves than a game has. `made` as for replayOn.
[[nodiscard]] Replay replayMoves(const std::vector<LoggedMove>& moves,
                                 const std::function<void(const ReplayedMove&)>& made = {});

} // namespace brammelot
