#pragma once

#include "review.h"

namespace brammelot::testing {

// A review by hand: a move proven to lose, a move that may have lost, and
// the best way to finish still open.
inline solve::GameReview openReview()
{
    const BoardJump first{30, 0, 6, 0};
    const BoardJump second{34, 30, 2, 0};
    solve::GameReview review;
    review.score = 8;
    review.optimum = {88, 94};
    review.finishBest = {70, 75};
    review.finish = {{BoardJump{10, 12, 70, 0}}, 70};
    review.moves.push_back({first, {88, 94}, {76, 78}, {{BoardJump{40, 50, 88, 0}}, 88}});
    review.moves.push_back({second, {76, 78}, {70, 75}, {{second, BoardJump{10, 12, 74, 0}}, 76}});
    return review;
}

} // namespace brammelot::testing
