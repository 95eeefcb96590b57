#include "review.h"

#include "beam.h"
#include "bound.h"
#include "jump_caps.h"
#include "priced_caps.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace brammelot::solve {

Range ReviewedMove::lost() const
{
    return {std::max(0, bestBefore.low - played.points - bestAfter.high),
            std::max(0, bestBefore.high - played.points - bestAfter.low)};
}

std::optional<BoardJump> ReviewedMove::betterMove() const
{
    // Proven to lose points, the move cannot start a line scoring bestBefore.low.
    if (lost().low > 0 && !bestLine.jumps.empty())
        return bestLine.jumps.front();
    return std::nullopt;
}

Range GameReview::lost() const
{
    return {std::max(0, optimum.low - score - finishBest.high), std::max(0, optimum.high - score - finishBest.low)};
}

Range GameReview::movesThatLost() const
{
    Range count;
    for (const ReviewedMove& m : moves) {
        count.low += m.lost().low > 0 ? 1 : 0;
        count.high += m.lost().high > 0 ? 1 : 0;
    }
    return count;
}

bool GameReview::proven() const
{
    return optimum.proven() && finishBest.proven()
           && std::all_of(moves.begin(), moves.end(),
                          [](const ReviewedMove& m) { return m.bestBefore.proven() && m.bestAfter.proven(); });
}

namespace {

using Clock = std::chrono::steady_clock;

// Narrow enough that a line from every position of a ten-move game takes a
// small part of a second, wide enough that it is often a best one.
constexpr int kQuickWidth = 100;

// Proofs this short take less than their beams would: they go first, so most
// rows are proven before the long proofs begin.
constexpr int kShortProof = 6;

// The bounds one move on are much tighter than the position's own: a first
// ceiling for every row before any proof. Priced caps are worked out once,
// here, for the bounds after each jump.
int boundOneMoveOn(const Board& board, int moves, BoundKind kind)
{
    JumpList jumps;
    board.legalJumps(jumps);
    std::optional<PricedCaps> pricedCaps;
    std::optional<PricedCapsBound> priced;
    if (kind == BoundKind::pricedCaps && moves > 1) {
        pricedCaps.emplace(board, moves);
        priced.emplace(*pricedCaps, SquareSet{}, moves);
    }
    int high = 0;
    for (const BoardJump& jump : jumps) {
        Board next = board;
        next.play(jump);
        int after = moves > 1 ? staticBound(next, moves - 1, kind) : 0;
        if (priced)
            after = std::min(after, priced->afterJump(board, jump, 0));
        high = std::max(high, jump.points + after);
    }
    return std::min(high, staticBound(board, moves, kind));
}

// What is known of every position along the game, narrowed only by what is
// sound: a line found, a bound proven, or one carried along the moves played.
class Reviewer {
public:
    Reviewer(const Board& start, const std::vector<BoardJump>& played, int movesPerGame, SolveSettings settings,
             const ReviewUpdate& onUpdate);

    // Takes the lines and bounds of an earlier review of the same game.
    void resume(const GameReview& earlier);
    GameReview run(Solver& solver);

private:
    [[nodiscard]] std::size_t positions() const { return boards_.size(); }
    [[nodiscard]] double seconds() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }
    [[nodiscard]] bool stopped() const;
    void quickLines();
    void prove(Solver& solver, std::size_t k);
    [[nodiscard]] bool looksLost(std::size_t k) const;
    bool offer(std::size_t k, const Line& line);
    bool narrow(std::size_t k, int high);
    void propagate();
    [[nodiscard]] GameReview snapshot() const;
    [[nodiscard]] double share(double current) const;
    void report(bool changed, const SolveStatus& search = {}, double current = 0);

    const std::vector<BoardJump>& played_;
    SolveSettings settings_;
    const ReviewUpdate& onUpdate_;
    const Clock::time_point began_ = Clock::now();
    std::vector<Board> boards_;  // before each move, then after the last
    std::vector<int> movesLeft_;
    std::vector<Range> best_;
    std::vector<Line> lines_;
    std::vector<double> work_;   // a guess of each proof's cost, for the share done
    std::vector<bool> done_;
    std::vector<std::uint64_t> searched_; // positions each proof searched
    std::size_t proving_ = 0;    // 1-based, 0 before the proofs
    double lastReport_ = -1;
};

Reviewer::Reviewer(const Board& start, const std::vector<BoardJump>& played, int movesPerGame,
                   SolveSettings settings, const ReviewUpdate& onUpdate)
    : played_(played), settings_(std::move(settings)), onUpdate_(onUpdate)
{
    assert(static_cast<int>(played.size()) <= movesPerGame);
    Board board = start;
    for (std::size_t k = 0; k <= played.size(); ++k) {
        const int left = movesPerGame - static_cast<int>(k);
        boards_.push_back(board);
        movesLeft_.push_back(left);
        best_.push_back({0, left == 0 ? 0 : boundOneMoveOn(board, left, settings_.bound)});
        lines_.emplace_back();
        // Each move more multiplies the proof's cost; the table the earlier
        // proofs leave behind makes the later ones cheaper still.
        work_.push_back(left == 0 ? 0 : std::pow(6.0, left));
        done_.push_back(left == 0);
        searched_.push_back(0);
        if (k < played.size())
            board.play(played[k]);
    }
    // The game played is a line from the start, before any search.
    propagate();
}

bool Reviewer::stopped() const
{
    return (settings_.timeLimit > 0 && seconds() >= settings_.timeLimit)
           || (settings_.interrupt != nullptr && settings_.interrupt->load());
}

bool Reviewer::offer(std::size_t k, const Line& line)
{
    if (line.score <= best_[k].low)
        return false;
    lines_[k] = line;
    best_[k].low = line.score;
    return true;
}

bool Reviewer::narrow(std::size_t k, int high)
{
    if (high >= best_[k].high)
        return false;
    best_[k].high = high;
    return true;
}

// A move played then the best line after it is a line from before it; a
// line from before a move that starts with it continues as a line after it;
// no line after a move scores more than the best before it less its points.
void Reviewer::propagate()
{
    for (std::size_t k = 0; k + 1 < positions(); ++k) {
        const BoardJump& move = played_[k];
        narrow(k + 1, best_[k].high - move.points);
        const Line& line = lines_[k];
        if (!line.jumps.empty() && line.jumps.front() == move && line.score - move.points > best_[k + 1].low)
            offer(k + 1, {{line.jumps.begin() + 1, line.jumps.end()}, line.score - move.points});
    }
    for (std::size_t k = positions() - 1; k-- > 0;) {
        const BoardJump& move = played_[k];
        if (move.points + best_[k + 1].low > best_[k].low) {
            Line line{{move}, move.points + lines_[k + 1].score};
            line.jumps.insert(line.jumps.end(), lines_[k + 1].jumps.begin(), lines_[k + 1].jumps.end());
            offer(k, line);
        }
    }
    for (std::size_t k = 0; k < positions(); ++k) {
        assert(best_[k].low <= best_[k].high);
        assert(lines_[k].score == best_[k].low);
        if (best_[k].proven())
            done_[k] = true;
    }
}

void Reviewer::resume(const GameReview& earlier)
{
    if (earlier.moves.size() != played_.size()
        || !std::equal(earlier.moves.begin(), earlier.moves.end(), played_.begin(),
                       [](const ReviewedMove& m, const BoardJump& jump) { return m.played == jump; }))
        return;
    for (std::size_t k = 0; k < positions(); ++k) {
        const bool last = k == played_.size();
        offer(k, last ? earlier.finish : earlier.moves[k].bestLine);
        narrow(k, last ? earlier.finishBest.high : earlier.moves[k].bestBefore.high);
    }
    propagate();
}

GameReview Reviewer::snapshot() const
{
    GameReview review;
    for (std::size_t k = 0; k < played_.size(); ++k) {
        review.moves.push_back({played_[k], best_[k], best_[k + 1], lines_[k]});
        review.score += played_[k].points;
    }
    review.optimum = best_.front();
    review.finished = movesLeft_.back() == 0;
    review.finish = lines_.back();
    review.finishBest = best_.back();
    return review;
}

double Reviewer::share(double current) const
{
    double all = 0;
    double done = 0;
    for (std::size_t k = 0; k < positions(); ++k) {
        all += work_[k];
        if (done_[k])
            done += work_[k];
        else if (k + 1 == proving_)
            done += work_[k] * current;
    }
    return all == 0 ? 1 : done / all;
}

void Reviewer::report(bool changed, const SolveStatus& search, double current)
{
    if (!onUpdate_)
        return;
    const double now = seconds();
    // Progress alone now and then; every change at once.
    if (!changed && now - lastReport_ < 0.1)
        return;
    lastReport_ = now;
    const auto searched = static_cast<int>(std::count_if(movesLeft_.begin(), movesLeft_.end(), [](int m) { return m > 0; }));
    std::vector<std::uint64_t> counted = searched_;
    if (proving_ > 0)
        counted[proving_ - 1] += search.nodes;
    onUpdate_(snapshot(), {now, share(current), static_cast<int>(proving_), searched, search, std::move(counted)});
}

// A beam line from every position, and the bounds carried along the game:
// a full table at once, proofs or not.
void Reviewer::quickLines()
{
    if (settings_.beamWidths.empty())
        return;
    const int width = std::min(kQuickWidth, settings_.beamWidths.front());
    for (std::size_t k = 0; k < positions(); ++k) {
        if (done_[k])
            continue;
        if (stopped())
            return;
        const bool better = offer(k, beamSearch(boards_[k], movesLeft_[k], width));
        propagate();
        report(better);
    }
}

void Reviewer::prove(Solver& solver, std::size_t k)
{
    proving_ = k + 1;
    SolveSettings settings = settings_;
    settings.moves = movesLeft_[k];
    // A line that reaches what is already known to be the most ends the proof.
    settings.ceiling = best_[k].high;
    if (settings_.timeLimit > 0)
        settings.timeLimit = std::max(1e-6, settings_.timeLimit - seconds());
    if (movesLeft_[k] <= kShortProof)
        settings.beamWidths.clear();
    const Answer answer = solver.solve(boards_[k], settings, [&](const SolveStatus& status) {
        // A line the proof finds is shown at once, not when the proof ends.
        const bool better = offer(k, status.line);
        const bool narrower = narrow(k, status.bound);
        if (better || narrower)
            propagate();
        const double proof = status.shares == 0 ? 0 : static_cast<double>(status.settled) / static_cast<double>(status.shares);
        report(better || narrower, status, proof);
    });
    const bool better = offer(k, answer.line);
    const bool narrower = narrow(k, answer.bound);
    propagate();
    if (better || narrower)
        report(true,
               {.seconds = answer.seconds, .nodes = answer.nodes, .best = answer.line.score, .bound = answer.bound,
                .settled = 1, .shares = 1, .line = answer.line},
               1);
    searched_[k] += answer.nodes;
}

// A line known from before move k beats the game's own from there: the move
// most likely lost points.
bool Reviewer::looksLost(std::size_t k) const
{
    return best_[k].low > played_[k].points + best_[k + 1].low;
}

GameReview Reviewer::run(Solver& solver)
{
    report(true);
    quickLines();
    // The short proofs first, then forward from the start: a move that was a
    // best one leaves a ceiling that ends the next proof as soon as a line
    // reaches it, often at once. After a move that lost points the next
    // position's proof goes first instead: it must clear a lower bar there
    // than the earlier proof would, and its exact total then settles that
    // whole branch of the earlier proof from the table.
    for (const bool shortOnes : {true, false}) {
        for (std::size_t k = 0; k < positions() && !stopped(); ++k) {
            if (done_[k] || (movesLeft_[k] <= kShortProof) != shortOnes)
                continue;
            std::size_t deepest = k;
            while (!shortOnes && deepest + 1 < positions() && !done_[deepest + 1] && looksLost(deepest))
                ++deepest;
            for (std::size_t j = deepest + 1; j-- > k && !stopped();) {
                if (!done_[j])
                    prove(solver, j);
            }
        }
    }
    proving_ = 0;
    lastReport_ = -1;
    report(true);
    return snapshot();
}

} // namespace

GameReview reviewGame(const Board& start, const std::vector<BoardJump>& played, int movesPerGame, Solver& solver,
                      SolveSettings settings, const ReviewUpdate& onUpdate, const GameReview* resumed)
{
    Reviewer reviewer(start, played, movesPerGame, std::move(settings), onUpdate);
    if (resumed != nullptr)
        reviewer.resume(*resumed);
    GameReview review = reviewer.run(solver);
    // The losses telescope: what the start allowed, less the points scored and
    // what is still to be had, which is nothing once the game is over.
    assert(review.optimum.low >= review.score + review.finishBest.low);
    return review;
}

} // namespace brammelot::solve
