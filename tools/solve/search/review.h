#pragma once

#include "board.h"
#include "line.h"
#include "solver.h"

#include <functional>
#include <optional>
#include <vector>

namespace brammelot::solve {

// One played move weighed against the best play from where it was made.
struct ReviewedMove {
    BoardJump played;
    int bestBefore = 0;      // the best total the moves left before it could still score
    int bestAfter = 0;       // the same once it was made
    bool proven = true;      // both are proven, not only bounded
    std::optional<BoardJump> bestMove; // a best move there, when the one played was not
    [[nodiscard]] int lost() const { return bestBefore - played.points - bestAfter; }
};

struct GameReview {
    std::vector<ReviewedMove> moves;
    int score = 0;
    int optimum = 0;  // of a whole game from the start
    bool finished = false; // every move of the game was played
    Line finish;      // the best way to play the moves left after the last played
    bool proven = true;
    [[nodiscard]] int lost() const;
};

// What the review is doing, for a progress line: which position of how many.
struct ReviewStatus {
    int position = 0;
    int positions = 0;
    SolveStatus search;
};

// Weighs every move of a game of `movesPerGame` moves from `start`, of which
// `played` were made, by proving the best total from each position along it,
// one search after the other on one table, so each search finds much of what
// the next one needs already known. `settings.moves` is ignored.
[[nodiscard]] GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played, int movesPerGame,
                                    Solver& solver, SolveSettings settings,
                                    const std::function<void(const ReviewStatus&)>& onStatus = {});

} // namespace brammelot::solve
