// The search library in the page's Web Worker: a review of the page's game,
// or a hint from where it stands, posted to the page as the figures firm up.
// Every figure holds at the moment it is posted: a range's low from a line
// actually found, its high from a bound or the search's proof. The messages
// are the analysis' (worker_messages.h); the page only lays them out.
#include "beam.h"
#include "board.h"
#include "inbox.h"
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
#include <string_view>
#include <vector>

namespace {

using brammelot::Board;
using brammelot::BoardJump;
using brammelot::kMovesPerGame;
using namespace brammelot::solve;
using brammelot::analysis::kLongestDeckText;
using brammelot::web::Inbox;
using brammelot::web::Json;
using brammelot::web::kLongestMovesText;

// The page's texts (page/inbox.js), by br_inbox's numbers: 0 a game's moves,
// 1 a move tried, 2 the deck the page kept, 3 JSON (a deck to add, the lines
// a review proved, no longer than a deck).
Inbox<kLongestMovesText> movesInbox;
Inbox<kLongestMovesText> triedInbox;
Inbox<kLongestDeckText> keptInbox;
Inbox<kLongestDeckText> jsonInbox;

Json jsonIn(int length, int cut)
{
    const std::string_view text = jsonInbox.text(length, cut);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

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
std::optional<std::vector<BoardJump>> jumpsOf(std::string_view moves)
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

EMSCRIPTEN_KEEPALIVE char* br_inbox(int which)
{
    switch (which) {
    case 0: return movesInbox.room();
    case 1: return triedInbox.room();
    case 2: return keptInbox.room();
    default: return jsonInbox.room();
    }
}

EMSCRIPTEN_KEEPALIVE int br_inbox_size(int which)
{
    return which < 2 ? movesInbox.size() : keptInbox.size();
}

// The game's moves are in inbox 0, as are a hint's.
EMSCRIPTEN_KEEPALIVE void br_review(int length, int cut)
{
    const auto played = jumpsOf(movesInbox.text(length, cut));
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
EMSCRIPTEN_KEEPALIVE void br_hint(int length, int cut)
{
    const auto played = jumpsOf(movesInbox.text(length, cut));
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

// The deck the page kept (inbox 2), with a reviewed game's positions (inbox
// 3, JSON, or empty) joined to it.
EMSCRIPTEN_KEEPALIVE void br_practice_deck(int keptLength, int keptCut, int addLength, int addCut)
{
    post(practice().deck(keptInbox.text(keptLength, keptCut), jsonIn(addLength, addCut)));
}

// The lines a review proved, in inbox 3.
EMSCRIPTEN_KEEPALIVE void br_practice_learn(int length, int cut)
{
    practice().learn(jsonIn(length, cut));
}

// A move tried (inbox 1) from the position after the moves in inbox 0; a
// deck's position counts it (`deck_index` below 0 for none).
EMSCRIPTEN_KEEPALIVE void br_practice_judge(int id, int movesLength, int movesCut, int triedLength, int triedCut,
                                            int deck_index)
{
    const auto index = deck_index < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(deck_index));
    practice().judge(id, movesInbox.text(movesLength, movesCut), triedInbox.text(triedLength, triedCut), index,
                     settingsFor(kMovesPerGame), post, emscripten_get_now);
}

EMSCRIPTEN_KEEPALIVE void br_practice_hint(int index)
{
    if (index >= 0)
        post(practice().hint(static_cast<std::size_t>(index)));
}

} // extern "C"
