#include "judgement.h"

#include "beam.h"
#include "figures.h"
#include "names.h"
#include "number_text.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace brammelot::analysis {

Range Judgement::lost() const
{
    return {std::max(0, best.low - tried.points - after.high), std::max(0, best.high - tried.points - after.low)};
}

std::optional<BoardJump> Judgement::betterMove() const
{
    // Proven to lose points, the move tried cannot start a line scoring best.low.
    if (lost().low > 0 && !bestLine.jumps.empty())
        return bestLine.jumps.front();
    return std::nullopt;
}

std::string judgementText(const Judgement& judgement)
{
    if (judgement.keepsBest())
        return "keeps the best: " + numberText(judgement.best.high);
    return "loses " + rangeText(judgement.lost());
}

Json judgementJson(const Judgement& judgement)
{
    const auto provenOrNull = [](const Range& range) { return range.proven() ? Json(range.low) : Json(); };
    const Range lost = judgement.lost();
    const auto better = judgement.betterMove();
    return {{"tried", jumpName(judgement.tried)},
            {"points", judgement.tried.points},
            {"moves_left", judgement.movesLeft},
            {"best", provenOrNull(judgement.best)},
            {"best_low", judgement.best.low},
            {"best_high", judgement.best.high},
            {"after", provenOrNull(judgement.after)},
            {"after_low", judgement.after.low},
            {"after_high", judgement.after.high},
            {"lost", provenOrNull(lost)},
            {"lost_low", lost.low},
            {"lost_high", lost.high},
            {"keeps_best", judgement.proven() ? Json(judgement.keepsBest()) : Json()},
            {"best_move", better ? Json(jumpName(*better)) : Json()},
            {"best_points", better ? Json(better->points) : Json()},
            {"best_line", lineJson(judgement.bestLine)},
            {"proven", judgement.proven()},
            {"text", judgementText(judgement)}};
}

std::optional<BoardJump> legalJump(const Board& board, int from, int to)
{
    JumpList jumps;
    board.legalJumps(jumps);
    const auto found = std::find_if(jumps.begin(), jumps.end(),
                                    [&](const BoardJump& j) { return j.from == from && j.to == to; });
    return found == jumps.end() ? std::nullopt : std::optional(*found);
}

void Judge::learn(const Board& board, int movesLeft, const Line& line)
{
    assert(static_cast<int>(line.jumps.size()) <= movesLeft);
    // Every tail of a best line is a best line from where it starts.
    Board at = board;
    Line tail = line;
    for (int left = movesLeft; left > 0; --left) {
        known_.insert_or_assign(Key{at, left}, tail);
        if (tail.jumps.empty())
            break;
        at.play(tail.jumps.front());
        tail.score -= tail.jumps.front().points;
        tail.jumps.erase(tail.jumps.begin());
    }
}

void Judge::learn(const Board& start, const solve::GameReview& review, int movesPerGame)
{
    Board board = start;
    for (std::size_t k = 0; k < review.moves.size(); ++k) {
        const solve::ReviewedMove& move = review.moves[k];
        if (move.bestBefore.proven())
            learn(board, movesPerGame - static_cast<int>(k), move.bestLine);
        board.play(move.played);
    }
    if (review.finishBest.proven())
        learn(board, movesPerGame - static_cast<int>(review.moves.size()), review.finish);
}

const Line* Judge::known(const Board& board, int movesLeft) const
{
    const auto found = known_.find(Key{board, movesLeft});
    return found == known_.end() ? nullptr : &found->second;
}

namespace {

using Clock = std::chrono::steady_clock;

// As the review's quick lines: a small part of a second from any position.
constexpr int kQuickWidth = 100;
// Proofs this short take less than their beams would.
constexpr int kShortProof = 6;

// What is known of one judgement, narrowed only by what is sound: a line
// found, a bound proven, or one carried across the move tried.
class Judging {
public:
    Judging(Judgement& judgement, const Board& position, SolveSettings settings, const JudgementUpdate& onUpdate)
        : j_(judgement), position_(position), settings_(std::move(settings)), onUpdate_(onUpdate)
    {
        next_.play(j_.tried);
    }

    [[nodiscard]] const Board& next() const { return next_; }
    [[nodiscard]] bool stopped() const
    {
        return (settings_.timeLimit > 0 && seconds() >= settings_.timeLimit)
               || (settings_.interrupt != nullptr && settings_.interrupt->load());
    }

    // A line from the position, or from after the move tried.
    bool offer(const Line& line, bool afterMove)
    {
        Range& range = afterMove ? j_.after : j_.best;
        if (line.score <= range.low)
            return false;
        range.low = line.score;
        if (afterMove)
            afterLine_ = line;
        else
            j_.bestLine = line;
        carry();
        return true;
    }

    bool narrow(int high, bool afterMove)
    {
        Range& range = afterMove ? j_.after : j_.best;
        if (high >= range.high)
            return false;
        range.high = high;
        carry();
        return true;
    }

    // The move then a line after it is a line from the position; a best line
    // that starts with the move goes on as a line after it; nothing after
    // the move scores more than the best total less its points.
    void carry()
    {
        const int points = j_.tried.points;
        if (!j_.bestLine.jumps.empty() && j_.bestLine.jumps.front() == j_.tried
            && j_.bestLine.score - points > j_.after.low) {
            afterLine_ = {{j_.bestLine.jumps.begin() + 1, j_.bestLine.jumps.end()}, j_.bestLine.score - points};
            j_.after.low = afterLine_.score;
        }
        if (points + j_.after.low > j_.best.low) {
            Line line{{j_.tried}, points + afterLine_.score};
            line.jumps.insert(line.jumps.end(), afterLine_.jumps.begin(), afterLine_.jumps.end());
            j_.bestLine = line;
            j_.best.low = line.score;
        }
        j_.after.high = std::min(j_.after.high, j_.best.high - points);
        assert(j_.best.low <= j_.best.high && j_.after.low <= j_.after.high);
        assert(j_.bestLine.score == j_.best.low && afterLine_.score == j_.after.low);
    }

    void report(bool changed, bool provingAfter = false, const SolveStatus& search = {})
    {
        if (!onUpdate_)
            return;
        const double now = seconds();
        if (!changed && now - lastReport_ < 0.1)
            return;
        lastReport_ = now;
        onUpdate_(j_, {now, provingAfter, search});
    }

    // Proves one of the two totals, as far as time allows.
    void prove(solve::Solver& solver, bool afterMove)
    {
        const Range& range = afterMove ? j_.after : j_.best;
        SolveSettings settings = settings_;
        settings.moves = afterMove ? j_.movesLeft - 1 : j_.movesLeft;
        settings.ceiling = range.high;
        if (settings.moves <= kShortProof)
            settings.beamWidths.clear();
        if (settings_.timeLimit > 0)
            settings.timeLimit = std::max(1e-6, settings_.timeLimit - seconds());
        const solve::Answer answer = solver.solve(afterMove ? next_ : position_, settings, [&](const SolveStatus& s) {
            // A line the proof finds is shown at once, not when the proof ends.
            const bool better = offer(s.line, afterMove);
            report(narrow(s.bound, afterMove) || better, afterMove, s);
        });
        bool changed = offer(answer.line, afterMove);
        changed = narrow(answer.bound, afterMove) || changed;
        report(changed, afterMove,
               {.seconds = answer.seconds, .nodes = answer.nodes, .best = answer.line.score, .bound = answer.bound,
                .settled = 1, .shares = 1, .line = answer.line});
    }

    [[nodiscard]] const Line& afterLine() const { return afterLine_; }

private:
    [[nodiscard]] double seconds() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }

    Judgement& j_;
    const Board& position_;
    Board next_ = position_;
    SolveSettings settings_;
    const JudgementUpdate& onUpdate_;
    Line afterLine_;
    const Clock::time_point began_ = Clock::now();
    double lastReport_ = -1;
};

} // namespace

Judgement Judge::judge(const Board& position, int movesLeft, const BoardJump& tried, SolveSettings settings,
                       const JudgementUpdate& onUpdate)
{
    assert(movesLeft >= 1 && legalJump(position, tried.from, tried.to) == tried);
    Judgement j;
    j.tried = tried;
    j.movesLeft = movesLeft;
    Judging judging(j, position, settings, onUpdate);
    const Board& next = judging.next();
    const int afterMoves = movesLeft - 1;

    j.best = {0, solve::staticBound(position, movesLeft, settings.bound)};
    j.after = {0, afterMoves == 0 ? 0 : solve::staticBound(next, afterMoves, settings.bound)};
    const Line* knownBest = known(position, movesLeft);
    const Line* knownAfter = afterMoves == 0 ? nullptr : known(next, afterMoves);
    if (knownBest) {
        judging.offer(*knownBest, false);
        judging.narrow(knownBest->score, false);
    }
    if (knownAfter) {
        judging.offer(*knownAfter, true);
        judging.narrow(knownAfter->score, true);
    }
    judging.carry();
    judging.report(true);

    // Quick lines first, so the range is narrow before the proofs begin.
    const int width = settings.beamWidths.empty() ? 0 : std::min(kQuickWidth, settings.beamWidths.front());
    if (!j.proven() && width > 0 && !judging.stopped()) {
        bool changed = afterMoves > 0 && !j.after.proven() && judging.offer(solve::beamSearch(next, afterMoves, width), true);
        if (!j.best.proven())
            changed = judging.offer(solve::beamSearch(position, movesLeft, width), false) || changed;
        judging.report(changed);
    }
    // The position's own total first: its proof leaves the table full of the
    // positions after the move, and its line may start with the move.
    if (!j.proven() && !j.best.proven() && !judging.stopped())
        judging.prove(solver_, false);
    if (!j.proven() && !j.after.proven() && !judging.stopped())
        judging.prove(solver_, true);

    if (j.best.proven())
        learn(position, movesLeft, j.bestLine);
    if (afterMoves > 0 && j.after.proven())
        learn(next, afterMoves, judging.afterLine());
    return j;
}

} // namespace brammelot::analysis
