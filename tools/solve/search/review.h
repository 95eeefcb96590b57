#pragma once

#include "board.h"
#include "line.h"
#include "solver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace brammelot::solve {

// What is known of a best total: a line scoring `low` has been found and no
// line scores more than `high`. Proven once they meet.
struct Range {
    int low = 0;
    int high = 0;
    [[nodiscard]] bool proven() const { return low == high; }
    [[nodiscard]] bool contains(int value) const { return low <= value && value <= high; }
    bool operator==(const Range&) const = default;
};

// One played move weighed against the best play from where it was made.
struct ReviewedMove {
    BoardJump played;
    Range bestBefore; // best total of the moves left, from the position the move was made in
    Range bestAfter;  // the same once it was made
    Line bestLine;    // from the position before the move: the best line found, scoring bestBefore.low
    // bestBefore - points - bestAfter, as a range, never below 0.
    [[nodiscard]] Range lost() const;
    // bestLine's first move, named only where it is proven to score more than
    // the move played (lost().low > 0): a caller never shows a better move that is not one.
    [[nodiscard]] std::optional<BoardJump> betterMove() const;
};

struct GameReview {
    std::vector<ReviewedMove> moves;
    int score = 0;
    Range optimum;         // best game from the start
    bool finished = false; // every move of the game was played
    Line finish;           // best line found after the last move played (empty when finished)
    Range finishBest;      // its range
    // Total lost, by the telescoping sum (optimum - score - finishBest), as a range.
    [[nodiscard]] Range lost() const;
    // How many moves lost points, as a range.
    [[nodiscard]] Range movesThatLost() const;
    [[nodiscard]] bool proven() const; // every range proven
};

struct ReviewProgress {
    double seconds = 0;
    // Of the review's work done, 0 to 1: an estimate for a progress bar, never
    // shown as a figure of the game.
    double share = 0;
    int position = 0; // the position being proven, 1-based, of `positions`; 0 before the proofs
    int positions = 0;
    SolveStatus search; // the current proof's own status
    // Positions the proofs have searched so far, by position along the game
    // (as GameReview's rows, then the one after the last move).
    std::vector<std::uint64_t> searched;
};

using ReviewUpdate = std::function<void(const GameReview&, const ReviewProgress&)>;

// Reviews a game of `movesPerGame` moves from `start`, of which `played` were
// made, anytime. First a quick line (beam) and a bound for every position,
// reported within a fraction of a second, then the proofs, one position after
// the other on `solver`'s table. `onUpdate` is called from the calling thread
// with the whole review so far whenever a range narrows or a line improves,
// and now and then for progress. settings.timeLimit bounds the whole review,
// settings.interrupt stops it; either way the review returned is honest:
// every range contains the truth. `settings.moves` and `settings.ceiling`
// are ignored. A review of the same game stopped before, if any, is `resumed`:
// its lines and bounds are taken as found, so what it proved is not proven again.
[[nodiscard]] GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played, int movesPerGame,
                                    Solver& solver, SolveSettings settings, const ReviewUpdate& onUpdate = {},
                                    const GameReview* resumed = nullptr);

} // namespace brammelot::solve
