// The search library in the page's Web Worker: a review of the page's game,
// or a hint from where it stands, posted to the page as the figures firm up.
// Every figure is a range [low, high] that holds at the moment it is posted:
// low from a line actually found, high from a bound or the search's proof.
#include "beam.h"
#include "board.h"
#include "bound.h"
#include "line.h"
#include "move_log.h"
#include "review.h"
#include "solver.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using brammelot::Board;
using brammelot::BoardJump;
using brammelot::JumpList;
using brammelot::kMovesPerGame;
using namespace brammelot::solve;

// The page may hold the worker's answer only as JSON text.
EM_JS(void, post_json, (const char* json), { postMessage(JSON.parse(UTF8ToString(json))); });

// Narrow enough that every position of a game gets its first line in well
// under a second; the review's own wider beams follow.
constexpr int kQuickBeam = 64;
constexpr double kPostEveryMs = 100;

struct Range {
    int low = 0;
    int high = 0;
    [[nodiscard]] bool proven() const { return low == high; }
};

std::string squareName(int index)
{
    const auto s = brammelot::squareAt(index);
    return {static_cast<char>('A' + s.col - 1), static_cast<char>('0' + s.row)};
}

std::string jumpName(const BoardJump& jump)
{
    return squareName(jump.from) + "-" + squareName(jump.to);
}

std::string rangeJson(Range r)
{
    return "[" + std::to_string(r.low) + "," + std::to_string(r.high) + "]";
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The page's moves, "D4-A1,H4-D4", as the board's jumps from the start;
// nothing if one is no legal jump where it is made.
std::optional<std::vector<BoardJump>> jumpsOf(std::string_view moves)
{
    std::vector<BoardJump> jumps;
    Board board = Board::starting();
    while (!moves.empty()) {
        const std::string_view move = moves.substr(0, moves.find(','));
        moves.remove_prefix(std::min(moves.size(), move.size() + 1));
        JumpList legal;
        board.legalJumps(legal);
        const auto found = std::find_if(legal.begin(), legal.end(), [&](const BoardJump& j) { return jumpName(j) == move; });
        if (found == legal.end() || jumps.size() == static_cast<std::size_t>(kMovesPerGame))
            return std::nullopt;
        jumps.push_back(*found);
        board.play(*found);
    }
    return jumps;
}

std::string boardJson(const Board& board)
{
    std::string text = "[";
    for (int i = 0; i < brammelot::kSquareCount; ++i)
        text += (i ? "," : "") + std::to_string(board.stone(i));
    return text + "]";
}

// What is known along a game: for each position, the best total the moves
// left can score, and a line that reaches the low end.
class Review {
public:
    explicit Review(std::vector<BoardJump> played) : played_(std::move(played))
    {
        Board board = Board::starting();
        boards_.push_back(board);
        for (const BoardJump& jump : played_) {
            board.play(jump);
            boards_.push_back(board);
        }
        known_.resize(boards_.size());
        lines_.resize(boards_.size());
        for (std::size_t i = 0; i < boards_.size(); ++i) {
            const int left = movesLeft(i);
            if (left == 0)
                continue;
            lines_[i] = beamSearch(boards_[i], left, kQuickBeam);
            known_[i] = {lines_[i].score, upperBound(boards_[i], left)};
        }
        // Along the game each position bounds its neighbours: the played move
        // and the best after it is a line from before, and nothing after it
        // beats what was possible before, less its points.
        for (std::size_t i = played_.size(); i-- > 0;) {
            const int points = played_[i].points;
            if (points + known_[i + 1].low > known_[i].low) {
                known_[i].low = points + known_[i + 1].low;
                lines_[i].jumps.assign(1, played_[i]);
                lines_[i].jumps.insert(lines_[i].jumps.end(), lines_[i + 1].jumps.begin(), lines_[i + 1].jumps.end());
                lines_[i].score = known_[i].low;
            }
        }
        for (std::size_t i = 0; i < played_.size(); ++i)
            known_[i + 1].high = std::min(known_[i + 1].high, known_[i].high - played_[i].points);
    }

    void narrow(std::size_t position, int low, int high)
    {
        known_[position].low = std::max(known_[position].low, low);
        known_[position].high = std::min(known_[position].high, high);
    }

    // The review's own figures, where it proved them.
    void settle(const GameReview& review)
    {
        for (std::size_t i = 0; i < review.moves.size(); ++i) {
            const ReviewedMove& move = review.moves[i];
            if (!move.proven)
                continue;
            narrow(i, move.bestBefore, move.bestBefore);
            narrow(i + 1, move.bestAfter, move.bestAfter);
            better_.resize(review.moves.size());
            better_[i] = move.bestMove;
        }
        if (review.proven) {
            narrow(0, review.optimum, review.optimum);
            narrow(known_.size() - 1, review.finish.score, review.finish.score);
        }
    }

    [[nodiscard]] std::size_t positions() const { return boards_.size(); }
    [[nodiscard]] const Board& start() const { return boards_.front(); }
    [[nodiscard]] const std::vector<BoardJump>& played() const { return played_; }

    [[nodiscard]] std::string json(const char* kind, bool done) const
    {
        std::string rows;
        int score = 0;
        bool proven = true;
        for (std::size_t i = 0; i < played_.size(); ++i) {
            const BoardJump& jump = played_[i];
            score += jump.points;
            const Range before = known_[i];
            const Range after = known_[i + 1];
            const Range lost{std::max(0, before.low - jump.points - after.high), before.high - jump.points - after.low};
            const auto better = betterMove(i, after);
            proven = proven && before.proven() && after.proven();
            rows += std::string(i ? "," : "") + "{\"move\":" + std::to_string(i + 1) + ",\"played\":"
                    + quoted(jumpName(jump)) + ",\"points\":" + std::to_string(jump.points)
                    + ",\"best_before\":" + rangeJson(before) + ",\"lost\":" + rangeJson(lost) + ",\"best_move\":"
                    + (better ? quoted(jumpName(*better)) : "null") + ",\"best_points\":"
                    + (better ? std::to_string(better->points) : "null") + ",\"proven\":"
                    + (before.proven() && after.proven() ? "true" : "false") + ",\"board\":" + boardJson(boards_[i])
                    + "}";
        }
        const Range optimum = known_.front();
        const Range rest = known_.back();
        proven = proven && optimum.proven() && rest.proven();
        const Range lost{std::max(0, optimum.low - score - rest.high), optimum.high - score - rest.low};
        return std::string("{\"kind\":\"") + kind + "\",\"done\":" + (done ? "true" : "false") + ",\"moves\":[" + rows
               + "],\"summary\":{\"score\":" + std::to_string(score) + ",\"optimum\":" + rangeJson(optimum)
               + ",\"lost\":" + rangeJson(lost) + ",\"rest\":" + rangeJson(rest) + ",\"finished\":"
               + (played_.size() == static_cast<std::size_t>(kMovesPerGame) ? "true" : "false")
               + ",\"proven\":" + (proven ? "true" : "false") + ",\"board\":" + boardJson(boards_.back()) + "}}";
    }

private:
    [[nodiscard]] int movesLeft(std::size_t position) const { return kMovesPerGame - static_cast<int>(position); }

    // A better move is named only once it is certain: the review's own, or the
    // first move of a line found that beats the most the played move allows.
    [[nodiscard]] std::optional<BoardJump> betterMove(std::size_t i, Range after) const
    {
        if (i < better_.size())
            return better_[i];
        const Line& line = lines_[i];
        if (!line.jumps.empty() && line.jumps.front() != played_[i] && line.score > played_[i].points + after.high)
            return line.jumps.front();
        return std::nullopt;
    }

    std::vector<BoardJump> played_;
    std::vector<Board> boards_;
    std::vector<Range> known_;
    std::vector<Line> lines_;
    std::vector<std::optional<BoardJump>> better_;
};

// Posts no more often than the page can use, and always the last.
class Poster {
public:
    bool due()
    {
        const double now = emscripten_get_now();
        if (now - last_ < kPostEveryMs)
            return false;
        last_ = now;
        return true;
    }

private:
    double last_ = -kPostEveryMs;
};

SolveSettings settingsFor(int moves)
{
    SolveSettings settings;
    settings.moves = moves;
    settings.threads = 1;
    settings.tableMegabytes = tableMegabytesFor(moves);
    return settings;
}

std::string error(const std::string& reason)
{
    return "{\"kind\":\"error\",\"reason\":" + quoted(reason) + "}";
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void br_review(const char* moves)
{
    const auto played = jumpsOf(moves);
    if (!played) {
        post_json(error("not a game from the start").c_str());
        return;
    }
    const double begun = emscripten_get_now();
    Review review(*played);
    post_json(review.json("review", false).c_str());
    Poster poster;
    Solver solver(tableMegabytesFor(kMovesPerGame));
    const GameReview done = reviewGame(review.start(), review.played(), kMovesPerGame, solver,
                                       settingsFor(kMovesPerGame), [&](const ReviewStatus& s) {
        review.narrow(static_cast<std::size_t>(s.position - 1), s.search.best, s.search.bound);
        if (poster.due())
            post_json(review.json("review", false).c_str());
    });
    review.settle(done);
    std::string json = review.json("review", true);
    json.insert(json.size() - 1, ",\"ms\":" + std::to_string(emscripten_get_now() - begun));
    post_json(json.c_str());
}

// The best move from where the game stands, and the best total still to be had.
EMSCRIPTEN_KEEPALIVE void br_hint(const char* moves)
{
    const auto played = jumpsOf(moves);
    if (!played) {
        post_json(error("not a game from the start").c_str());
        return;
    }
    Board board = Board::starting();
    for (const BoardJump& jump : *played)
        board.play(jump);
    const int left = kMovesPerGame - static_cast<int>(played->size());
    const auto post = [&](const Line& line, Range total, bool done) {
        const std::string move = line.jumps.empty() ? "null" : quoted(jumpName(line.jumps.front()));
        const std::string points = line.jumps.empty() ? "null" : std::to_string(line.jumps.front().points);
        post_json(("{\"kind\":\"hint\",\"done\":" + std::string(done ? "true" : "false") + ",\"move\":" + move
                   + ",\"points\":" + points + ",\"total\":" + rangeJson(total) + "}")
                      .c_str());
    };
    if (left == 0) {
        post({}, {0, 0}, true);
        return;
    }
    const Line quick = beamSearch(board, left, kQuickBeam);
    Range total{quick.score, upperBound(board, left)};
    post(quick, total, total.proven());
    if (total.proven())
        return;
    Poster poster;
    const Answer answer = solve(board, settingsFor(left), [&](const SolveStatus& s) {
        total = {std::max(total.low, s.best), std::min(total.high, s.bound)};
        if (poster.due())
            post(quick, total, false);
    });
    post(answer.line, {answer.line.score, answer.bound}, true);
}

} // extern "C"
