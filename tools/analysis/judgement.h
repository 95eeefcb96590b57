#pragma once

#include "review.h"
#include "review_json.h"
#include "solver.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace brammelot::analysis {

using solve::Line;
using solve::SolveSettings;
using solve::SolveStatus;

// A move tried from a position, weighed against the best play from there.
struct Judgement {
    BoardJump tried;
    int movesLeft = 0; // before the move
    Range best;        // best total of the moves left, from the position
    Range after;       // the same once the move is made
    Line bestLine;     // from the position: the best line found, scoring best.low
    // best - points - after, as a range, never below 0. Proven once it is a
    // single figure: both totals known, or the move reaching the most the
    // position allows.
    [[nodiscard]] Range lost() const;
    [[nodiscard]] bool proven() const { return lost().proven(); }
    [[nodiscard]] bool keepsBest() const { return proven() && lost().low == 0; }
    // A move proven to score more than the one tried, or nothing.
    [[nodiscard]] std::optional<BoardJump> betterMove() const;
};

// "keeps the best: 94" or "loses 3", proven; "loses 0–5" while the proof runs.
[[nodiscard]] std::string judgementText(const Judgement& judgement);

// The judgement in JSON: the tried move, each total as a range and once
// proven, the loss, a better move where one is proven, the best line, the text.
[[nodiscard]] Json judgementJson(const Judgement& judgement);

struct JudgeProgress {
    double seconds = 0;
    bool provingAfter = false; // proving the total after the move, else the position's own
    SolveStatus search;        // the current proof's own status
};

using JudgementUpdate = std::function<void(const Judgement&, const JudgeProgress&)>;

// Judges moves tried from positions, on one solver whose table every proof
// shares. Totals proven once (by a review, or by an earlier judgement) are
// kept with a line that scores them, so they answer at once.
class Judge {
public:
    explicit Judge(solve::Solver& solver) : solver_(solver) {}

    // A proven best total of `movesLeft` moves from `board`, with a line
    // that scores it: it and every position along the line are known.
    void learn(const Board& board, int movesLeft, const Line& line);
    // Every total a review proved along a game of `movesPerGame` moves.
    void learn(const Board& start, const solve::GameReview& review, int movesPerGame);
    // A best line of a position whose total is known.
    [[nodiscard]] const Line* known(const Board& board, int movesLeft) const;

    // Judges `tried`, a legal jump from `position` with `movesLeft` moves
    // left, anytime: first from what is known and quick lines, then the
    // proofs. `onUpdate` is called from the calling thread whenever a range
    // narrows and now and then for progress. settings.timeLimit bounds the
    // whole judgement and settings.interrupt stops it; either way every range
    // holds the truth. `settings.moves` and `settings.ceiling` are ignored.
    [[nodiscard]] Judgement judge(const Board& position, int movesLeft, const BoardJump& tried,
                                  SolveSettings settings, const JudgementUpdate& onUpdate = {});

private:
    struct Key {
        Board board;
        int movesLeft = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return static_cast<std::size_t>(key.board.hash() ^ (static_cast<std::uint64_t>(key.movesLeft) << 56));
        }
    };

    solve::Solver& solver_;
    std::unordered_map<Key, Line, KeyHash> known_;
};

// The legal jump from square `from` to square `to` of `board`, if any.
[[nodiscard]] std::optional<BoardJump> legalJump(const Board& board, int from, int to);

} // namespace brammelot::analysis
