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

// The search's threads: more only in the build for cross-origin isolated
// pages, which starts a pool of that many with the worker.
#ifdef BRAMMELOT_SEARCH_THREADS
constexpr int kThreads = BRAMMELOT_SEARCH_THREADS;
#else
constexpr int kThreads = 1;
#endif

// A hint's first move, in a fraction of a second, before the proof.
constexpr int kQuickBeam = 64;
constexpr double kPostEveryMs = 100;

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

// A review as the page reads it: each move's ranges, its better move where
// one is proven, and the position it was made in.
std::string reviewJson(const GameReview& review, const std::vector<Board>& boards, bool done)
{
    std::string rows;
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const ReviewedMove& move = review.moves[i];
        const auto better = move.betterMove();
        rows += std::string(i ? "," : "") + "{\"move\":" + std::to_string(i + 1) + ",\"played\":"
                + quoted(jumpName(move.played)) + ",\"points\":" + std::to_string(move.played.points)
                + ",\"best_before\":" + rangeJson(move.bestBefore) + ",\"lost\":" + rangeJson(move.lost())
                + ",\"best_move\":" + (better ? quoted(jumpName(*better)) : "null") + ",\"best_points\":"
                + (better ? std::to_string(better->points) : "null") + ",\"proven\":"
                + (move.bestBefore.proven() && move.bestAfter.proven() ? "true" : "false")
                + ",\"board\":" + boardJson(boards[i]) + "}";
    }
    return std::string("{\"kind\":\"review\",\"done\":") + (done ? "true" : "false") + ",\"moves\":[" + rows
           + "],\"summary\":{\"score\":" + std::to_string(review.score) + ",\"optimum\":"
           + rangeJson(review.optimum) + ",\"lost\":" + rangeJson(review.lost()) + ",\"rest\":"
           + rangeJson(review.finishBest) + ",\"finished\":" + (review.finished ? "true" : "false")
           + ",\"proven\":" + (review.proven() ? "true" : "false") + ",\"board\":" + boardJson(boards.back())
           + "}}";
}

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
    settings.threads = kThreads;
    settings.tableMegabytes = tableMegabytesFor(moves);
    return settings;
}

std::string error(const std::string& reason)
{
    return "{\"kind\":\"error\",\"reason\":" + quoted(reason) + "}";
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int br_threads()
{
    return kThreads;
}

EMSCRIPTEN_KEEPALIVE void br_review(const char* moves)
{
    const auto played = jumpsOf(moves);
    if (!played) {
        post_json(error("not a game from the start").c_str());
        return;
    }
    const double begun = emscripten_get_now();
    std::vector<Board> boards{Board::starting()};
    for (const BoardJump& jump : *played) {
        boards.push_back(boards.back());
        boards.back().play(jump);
    }
    Poster poster;
    Solver solver(tableMegabytesFor(kMovesPerGame));
    const GameReview done = reviewGame(boards.front(), *played, kMovesPerGame, solver, settingsFor(kMovesPerGame),
                                       [&](const GameReview& review, const ReviewProgress&) {
        if (poster.due())
            post_json(reviewJson(review, boards, false).c_str());
    });
    std::string json = reviewJson(done, boards, true);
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
