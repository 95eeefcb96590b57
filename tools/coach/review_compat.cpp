/*
 * Reviews a played game through the solver and turns its single bounds into low-to-high ranges,
 * from which the points lost are worked out. reviewGame() first fills in the widest ranges, and
 * updates during the search repeat them with new progress figures; the solver's bounds go in only
 * once it returns.
 */
#include "review_compat.h"

#include <algorithm>
#include <chrono>

namespace brammelot::coach {

// Subtracting a range swaps its ends. Best before 40 to 50, 5 points played and best after 30 to
// 38 give 40-5-38, raised to 0, up to 50-5-30 = 15.
Range ReviewedMove::lost() const
{
    return {std::max(0, bestBefore.low - played.points - bestAfter.high),
            std::max(0, bestBefore.high - played.points - bestAfter.low)};
}

std::optional<BoardJump> ReviewedMove::betterMove() const
{
    // Offered only when the low end shows a certain loss.
    if (lost().low > 0 && !bestLine.jumps.empty())
        return bestLine.jumps.front();
    return std::nullopt;
}

Range GameReview::lost() const
{
    // A finished game has nothing left to score, so the range is zero.
    const Range left = finished ? Range{} : finishBest;
    return {std::max(0, optimum.low - score - left.high), std::max(0, optimum.high - score - left.low)};
}

bool GameReview::proven() const
{
    return optimum.proven() && finishBest.proven()
           && std::all_of(moves.begin(), moves.end(),
                          [](const ReviewedMove& m) { return m.bestBefore.proven() && m.bestAfter.proven(); });
}

GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played, int movesPerGame,
                      solve::Solver& solver, solve::SolveSettings settings,
                      const std::function<void(const GameReview&, const ReviewProgress&)>& onUpdate)
{
    const auto began = std::chrono::steady_clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    // Before any proof, the widest honest ranges: nothing found, a ceiling of every stone's points.
    GameReview review;
    for (const BoardJump& jump : played)
        review.score += jump.points;
    review.finished = static_cast<int>(played.size()) == movesPerGame;
    const int ceiling = 5 * kSquareCount;
    for (const BoardJump& jump : played)
        review.moves.push_back({jump, {0, ceiling}, {0, ceiling}, {}});
    review.optimum = {0, ceiling};
    review.finishBest = review.finished ? Range{} : Range{0, ceiling};
    if (onUpdate)
        onUpdate(review, {seconds(), 0, 0, static_cast<int>(played.size()) + 1});
    const solve::GameReview old = solve::reviewGame(start, played, movesPerGame, solver, settings,
        [&](const solve::ReviewStatus& s) {
            if (!onUpdate)
                return;
            const double inProof = s.search.shares > 0 ? static_cast<double>(s.search.settled) / static_cast<double>(s.search.shares) : 0;
            // Positions count from 1: halfway through the third of four gives (3-1+0.5)/4 = 0.625.
            onUpdate(review, {seconds(), (s.position - 1 + inProof) / std::max(1, s.positions), s.position, s.positions});
        });
    // A proven 40 becomes 40 to 40, an unproven one 0 to 40.
    const auto rangeOf = [&](int bound, bool proven) { return proven ? Range{bound, bound} : Range{0, bound}; };
    for (std::size_t i = 0; i < old.moves.size(); ++i) {
        const solve::ReviewedMove& m = old.moves[i];
        ReviewedMove& to = review.moves[i];
        to.bestBefore = rangeOf(m.bestBefore, m.proven);
        to.bestAfter = rangeOf(m.bestAfter, m.proven);
        if (m.bestMove)
            to.bestLine = {{*m.bestMove}, m.bestMove->points};
    }
    review.optimum = rangeOf(old.optimum, old.proven);
    review.finish = old.finish;
    if (!review.finished)
        review.finishBest = rangeOf(old.finish.score, old.proven);
    if (onUpdate)
        onUpdate(review, {seconds(), 1, static_cast<int>(played.size()) + 1, static_cast<int>(played.size()) + 1});
    return review;
}

} // namespace brammelot::coach
