#include "review.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace brammelot::solve {

int GameReview::lost() const
{
    return std::accumulate(moves.begin(), moves.end(), 0, [](int total, const ReviewedMove& m) { return total + m.lost(); });
}

// Forward from the start: the start's proof fills the table with bounds that
// settle much of the proof one move on. A move that was a best one leaves a
// known ceiling for the next position, so a line that reaches it ends that
// search at once.
GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played, int movesPerGame, Solver& solver,
                      SolveSettings settings, const std::function<void(const ReviewStatus&)>& onStatus)
{
    assert(static_cast<int>(played.size()) <= movesPerGame);
    const int positions = static_cast<int>(played.size()) + 1;
    std::vector<Answer> answers;
    Board board = start;
    for (int i = 0; i < positions; ++i) {
        settings.moves = movesPerGame - i;
        settings.ceiling = i == 0 ? -1 : answers.back().bound - played[static_cast<std::size_t>(i - 1)].points;
        if (settings.moves == 0) {
            answers.push_back({});
            answers.back().proven = true;
            break;
        }
        answers.push_back(solver.solve(board, settings, [&](const SolveStatus& s) {
            if (onStatus)
                onStatus({i + 1, std::min(positions, movesPerGame), s}); // none to search once all are played
        }));
        if (i + 1 < positions)
            board.play(played[static_cast<std::size_t>(i)]);
    }

    GameReview review;
    for (const BoardJump& jump : played)
        review.score += jump.points;
    review.optimum = answers.front().bound;
    review.finished = static_cast<int>(played.size()) == movesPerGame;
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        ReviewedMove move{played[i], answers[i].bound, answers[i + 1].bound,
                          answers[i].proven && answers[i + 1].proven, std::nullopt};
        if (move.lost() > 0 && !answers[i].line.jumps.empty())
            move.bestMove = answers[i].line.jumps.front();
        review.moves.push_back(move);
    }
    review.finish = answers.back().line;
    review.proven = std::all_of(answers.begin(), answers.end(), [](const Answer& a) { return a.proven; });
    // The losses telescope: what the start allowed, less the points scored and
    // what is still to be had, which is nothing once the game is over.
    assert(!review.proven || review.lost() == review.optimum - review.score - answers.back().bound);
    assert(!review.proven || !review.finished || review.lost() == review.optimum - review.score);
    return review;
}

} // namespace brammelot::solve
