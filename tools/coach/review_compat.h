#pragma once

// The review as the coach reads it, over the engine's present interface.

#include "review.h"

#include <functional>
#include <optional>
#include <vector>

namespace brammelot::coach {

struct Range {
    int low = 0;
    int high = 0;
    [[nodiscard]] bool proven() const { return low == high; }
};

struct ReviewedMove {
    BoardJump played;
    Range bestBefore;
    Range bestAfter;
    solve::Line bestLine;
    [[nodiscard]] Range lost() const;
    [[nodiscard]] std::optional<BoardJump> betterMove() const;
};

struct GameReview {
    std::vector<ReviewedMove> moves;
    int score = 0;
    Range optimum;
    bool finished = false;
    solve::Line finish;
    Range finishBest;
    [[nodiscard]] Range lost() const;
    [[nodiscard]] bool proven() const;
};

struct ReviewProgress {
    double seconds = 0;
    double share = 0;
    int position = 0;
    int positions = 0;
};

[[nodiscard]] GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played,
                                    int movesPerGame, solve::Solver& solver, solve::SolveSettings settings,
                                    const std::function<void(const GameReview&, const ReviewProgress&)>& onUpdate = {});

} // namespace brammelot::coach
