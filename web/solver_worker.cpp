// The search library in the page's Web Worker: a review of the page's game,
// or a hint from where it stands, posted to the page as the figures firm up.
// Every figure holds at the moment it is posted: a range's low from a line
// actually found, its high from a bound or the search's proof. The messages
// are the analysis' (worker_messages.h); the page only lays them out.
#include "beam.h"
#include "board.h"
#include "line.h"
#include "move_log.h"
#include "names.h"
#include "practice_messages.h"
#include "review.h"
#include "solver.h"
#include "worker_messages.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using brammelot::Board;
using brammelot::BoardJump;
using brammelot::kMovesPerGame;
using namespace brammelot::solve;
using brammelot::web::Json;

// The page may hold the worker's answer only as JSON text.
EM_JS(void, post_json, (const char* json), { postMessage(JSON.parse(UTF8ToString(json))); });

void post(const Json& message)
{
    post_json(message.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
}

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

// The moves of the page's game, "D4-A1,H4-D4", as the search's jumps.
std::optional<std::vector<BoardJump>> jumpsOf(const char* moves)
{
    auto played = brammelot::analysis::playMoveText(moves);
    if (played.refusal) {
        post(brammelot::web::errorMessage("not a game from the start: " + *played.refusal));
        return std::nullopt;
    }
    return std::move(played.jumps);
}

// Practice keeps one judge, and so one table, for the worker's life.
brammelot::web::PracticeMessages& practice()
{
    static Solver solver(tableMegabytesFor(kMovesPerGame));
    static brammelot::web::PracticeMessages messages(solver);
    return messages;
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
    if (!played)
        return;
    const double begun = emscripten_get_now();
    brammelot::web::ReviewMessages messages(brammelot::web::positionsAlong(*played));
    Poster poster;
    Solver solver(tableMegabytesFor(kMovesPerGame));
    const GameReview done = reviewGame(Board::starting(), *played, kMovesPerGame, solver, settingsFor(kMovesPerGame),
                                       [&](const GameReview& review, const ReviewProgress&) {
        if (poster.due())
            post(messages.next(review, false));
    });
    Json last = messages.next(done, true);
    last["ms"] = emscripten_get_now() - begun;
    last["practice"] = brammelot::web::practiceOfGame(*played, done);
    post(last);
}

// The best move from where the game stands, and the best total still to be
// had, first bounded as the review bounds a position.
EMSCRIPTEN_KEEPALIVE void br_hint(const char* moves)
{
    const auto played = jumpsOf(moves);
    if (!played)
        return;
    const Board board = brammelot::web::positionsAlong(*played).back();
    const int left = kMovesPerGame - static_cast<int>(played->size());
    if (left == 0) {
        post(brammelot::web::hintMessage({}, {0, 0}, true));
        return;
    }
    const SolveSettings settings = settingsFor(left);
    const Line quick = beamSearch(board, left, kQuickBeam);
    Range total{quick.score, staticBound(board, left, settings.bound)};
    post(brammelot::web::hintMessage(quick, total, total.proven()));
    if (total.proven())
        return;
    Poster poster;
    const Answer answer = solve(board, settings, [&](const SolveStatus& s) {
        total = {std::max(total.low, s.best), std::min(total.high, s.bound)};
        if (poster.due())
            post(brammelot::web::hintMessage(quick, total, false));
    });
    post(brammelot::web::hintMessage(answer.line, {answer.line.score, answer.bound}, true));
}

// The deck the page kept, with a reviewed game's positions (JSON, or empty) joined to it.
EMSCRIPTEN_KEEPALIVE void br_practice_deck(const char* kept, const char* add)
{
    post(practice().deck(kept, Json::parse(add, nullptr, false)));
}

EMSCRIPTEN_KEEPALIVE void br_practice_learn(const char* known)
{
    practice().learn(Json::parse(known, nullptr, false));
}

// A move tried from the position after `moves`; a deck's position counts it
// (`deck_index` below 0 for none).
EMSCRIPTEN_KEEPALIVE void br_practice_judge(int id, const char* moves, const char* tried, int deck_index)
{
    const auto index = deck_index < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(deck_index));
    practice().judge(id, moves, tried, index, settingsFor(kMovesPerGame), post, emscripten_get_now);
}

EMSCRIPTEN_KEEPALIVE void br_practice_hint(int index)
{
    if (index >= 0)
        post(practice().hint(static_cast<std::size_t>(index)));
}

} // extern "C"
