/*
 * Answers practice requests with JSON messages built from one deck and one judge, both kept
 * between calls. Move texts to learn or judge are first replayed through a MemoryGame, and the
 * jumps it accepted build the board the judge sees. Best lines from the deck or a review teach the
 * same judge that later rates a tried move. deck() replaces the deck, so the indexes given to
 * judge() and hint() refer to the latest one.
 */
#include "practice_messages.h"

#include "move_log.h"
#include "names.h"
#include "worker_messages.h"

#include <string>

namespace brammelot::web {
namespace {

Board boardAfter(const std::vector<BoardJump>& jumps)
{
    Board board = Board::starting();
    for (const BoardJump& jump : jumps)
        board.play(jump);
    return board;
}

// A position reached through the game's rule, and the moves made from there.
struct Replayed {
    Board board;
    int movesLeft = 0;
    std::vector<BoardJump> then;
};

std::optional<Replayed> replay(std::string_view moves, std::string_view then)
{
    MemoryGame game;
    const analysis::TextMoves before = analysis::playMoveText(game, moves);
    if (before.refusal)
        return std::nullopt;
    // The same game goes on, so `then` is checked from the position `moves` left, and its jumps
    // come back separately.
    const analysis::TextMoves after = analysis::playMoveText(game, then);
    if (after.refusal)
        return std::nullopt;
    // Board and moves left both stand before `then`: seven moves of a ten-move game leave 3,
    // however many follow.
    return Replayed{boardAfter(before.jumps), kMovesPerGame - static_cast<int>(before.jumps.size()), after.jumps};
}

// The review's line, [{"from", "to", "points"}], as a move text.
std::optional<std::string> lineMoves(const Json& line)
{
    if (!line.is_array())
        return std::nullopt;
    std::string text;
    for (const Json& jump : line) {
        // A missing key reads as null and fails is_string(), so the unchecked jump["from"] below
        // is reached only when it exists.
        if (!jump.is_object() || !jump.value("from", Json()).is_string() || !jump.value("to", Json()).is_string())
            return std::nullopt;
        text += (text.empty() ? "" : ",") + jump["from"].get<std::string>() + "-" + jump["to"].get<std::string>();
    }
    return text;
}

solve::Line lineOf(const std::vector<BoardJump>& jumps)
{
    solve::Line line{jumps, 0};
    for (const BoardJump& jump : jumps)
        line.score += jump.points;
    return line;
}

} // namespace

Json PracticeMessages::deck(std::string_view kept, const Json& add)
{
    if (kept.size() > analysis::kLongestDeckText) {
        // Emptying the member too means a later judge() or hint() index finds no position and
        // counts nothing.
        deck_ = {};
        Json refused = deckJson(0);
        refused["refused"] = "The kept deck was not read: it is longer than "
                             + std::to_string(analysis::kLongestDeckText) + " characters, more than a deck takes";
        return refused;
    }
    deck_ = analysis::PracticeDeck::fromText(kept);
    // Anything but an object, such as JSON that failed to parse, adds nothing and leaves the kept
    // deck as read.
    const int added = add.is_object() ? deck_.add(analysis::PracticeDeck::fromJson(add)) : 0;
    // Runs after the add, so the joined positions' lines are learnt as well.
    for (const analysis::PracticePosition& position : deck_.positions()) {
        if (const auto setup = analysis::setUp(position))
            judge_.learn(setup->board, setup->movesLeft, lineOf(setup->bestLine));
    }
    return deckJson(added);
}

Json PracticeMessages::deckJson(int added) const
{
    Json positions = Json::array();
    for (const analysis::PracticePosition& position : deck_.positions()) {
        const auto setup = analysis::setUp(position);
        Json hints = Json::array();
        // Hints are rebuilt from the stored count: with 2 taken, steps 1 and 2 are listed. A
        // position that can't be set up lists none.
        for (int step = 1; setup && step <= position.hints; ++step)
            hints.push_back(analysis::hintText(*setup, step));
        positions.push_back({{"moves", position.moves},
                             {"played", position.played},
                             {"best", position.best},
                             {"lost", position.lost},
                             {"moves_left", setup ? setup->movesLeft : 0},
                             {"wrong_tries", position.wrongTries},
                             {"solved", position.solved},
                             {"prompt", analysis::promptText(position)},
                             {"hints", hints}});
    }
    return {{"kind", "deck"},
            {"text", deck_.text()},
            {"added", added},
            {"solved_at_first_try", deck_.solvedAtFirstTry()},
            {"unsolved", deck_.unsolved()},
            {"positions", positions}};
}

void PracticeMessages::learn(const Json& known)
{
    if (!known.is_array())
        return;
    for (const Json& entry : known) {
        if (!entry.is_object() || !entry.value("moves", Json()).is_string()
            || !entry.value("best", Json()).is_number_integer())
            continue;
        const auto line = lineMoves(entry.value("line", Json()));
        const auto replayed = line ? replay(entry["moves"].get<std::string>(), *line) : std::nullopt;
        // The line must fit the moves left, and its points, summed from the replay, must equal
        // `best`: 21 claimed for a line worth 20 is skipped, and the loop goes on.
        if (!replayed || static_cast<int>(replayed->then.size()) > replayed->movesLeft
            || lineOf(replayed->then).score != entry["best"].get<int>())
            continue;
        judge_.learn(replayed->board, replayed->movesLeft, lineOf(replayed->then));
    }
}

void PracticeMessages::judge(int id, std::string_view moves, std::string_view tried,
                             std::optional<std::size_t> deckIndex, const solve::SolveSettings& settings,
                             const Post& post, const std::function<double()>& now)
{
    const auto replayed = replay(moves, tried);
    // Exactly one move is judged, so "H8-C8,D4-H8" is an error even where both moves are legal, as
    // is a try with no moves left.
    if (!replayed || replayed->then.size() != 1 || replayed->movesLeft < 1) {
        Json error = errorMessage(std::string(tried) + " is no move to judge from " + std::string(moves));
        error["id"] = id;
        post(error);
        return;
    }
    const double began = now();
    const auto message = [&](const analysis::Judgement& judgement, bool done) {
        Json m{{"kind", "judgement"}, {"id", id}, {"done", done}};
        m.update(analysis::judgementJson(judgement));
        return m;
    };
    const analysis::Judgement judgement =
        judge_.judge(replayed->board, replayed->movesLeft, replayed->then.front(), settings,
                     [&](const analysis::Judgement& sofar, const analysis::JudgeProgress&) { post(message(sofar, false)); });
    Json last = message(judgement, true);
    last["ms"] = now() - began;
    post(last);
    // The try is counted once, from the final judgement and after it is posted; an index past the
    // deck gets its judgement but no deck message.
    if (deckIndex && *deckIndex < deck_.positions().size()) {
        deck_.recordTry(*deckIndex, judgement);
        post(deckJson(0));
    }
}

Json PracticeMessages::hint(std::size_t index)
{
    // An index past the end counts nothing, yet the deck is still returned.
    if (index < deck_.positions().size())
        deck_.recordHint(index);
    return deckJson(0);
}

Json practiceOfGame(const std::vector<BoardJump>& played, const solve::GameReview& review)
{
    // A temporary deck, so the player's own is untouched until this JSON is passed to deck() as
    // `add`.
    analysis::PracticeDeck deck;
    deck.addGame(played, review);
    return deck.toJson();
}

} // namespace brammelot::web
