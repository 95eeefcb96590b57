/*
 * Keeps positions where reviewed games provably lost points, gives hints on them, records tries
 * and stores the unsolved ones as JSON. A position is held as move texts, and setUp turns it into
 * a board by replaying them through the game. That replay is also the check on what is read back
 * or merged from another deck. Two positions count as the same when stones and moves left agree,
 * whatever moves led there. Solved positions stay in memory, and so keep their indexes, until
 * removeSolved drops them; the stored form leaves them out.
 */
#include "practice_deck.h"

#include "move_log.h"
#include "names.h"
#include "number_text.h"

#include <algorithm>

namespace brammelot::analysis {
namespace {

constexpr int kDeckVersion = 1;

// The moves of `moves` then those of `then`, played on a game of their own
// through its rule; nothing where it refuses any.
std::optional<std::vector<BoardJump>> replayed(const std::string& moves, const std::string& then)
{
    MemoryGame game;
    const TextMoves before = playMoveText(game, moves);
    if (before.refusal)
        return std::nullopt;
    // Continues on the same game, so `then` is judged from the position `moves` led to; only its
    // own jumps are answered.
    const TextMoves after = playMoveText(game, then);
    if (after.refusal)
        return std::nullopt;
    return after.jumps;
}

// Plays the jumps from the starting position without checking them, so they must come from a
// replay that accepted them.
Board boardAfter(const std::vector<BoardJump>& jumps)
{
    Board board = Board::starting();
    for (const BoardJump& jump : jumps)
        board.play(jump);
    return board;
}

int lineScore(const std::vector<BoardJump>& jumps)
{
    int score = 0;
    for (const BoardJump& jump : jumps)
        score += jump.points;
    return score;
}

} // namespace

std::optional<PracticeSetup> setUp(const PracticePosition& position)
{
    const TextMoves before = playMoveText(position.moves);
    // At least one move must be left to practise. An empty `played` would replay without refusal
    // as no move at all, so it is turned away here.
    if (before.refusal || static_cast<int>(before.jumps.size()) >= kMovesPerGame || position.played.empty())
        return std::nullopt;
    const auto played = replayed(position.moves, position.played);
    const auto line = replayed(position.moves, position.bestLine);
    PracticeSetup setup{boardAfter(before.jumps), kMovesPerGame - static_cast<int>(before.jumps.size()), {}, {}};
    // The tests on `played` and `line` come before their use, as either may be empty. A loss must
    // be above 0 and no larger than the best total: best 94 with lost 3 passes, best 2 with lost 3
    // does not. Since `best` is thus above 0 and the line must score it, an empty best line never
    // passes.
    if (!played || played->size() != 1 || !line || static_cast<int>(line->size()) > setup.movesLeft
        || lineScore(*line) != position.best || position.lost <= 0 || position.best < position.lost)
        return std::nullopt;
    setup.played = played->front();
    setup.bestLine = *line;
    return setup;
}

std::string promptText(const PracticePosition& position)
{
    return "Find a move that keeps the best total (" + numberText(position.best)
           + " more points are still to be had).";
}

std::string hintText(const PracticeSetup& setup, int step)
{
    // Guards the front() below; a setup from setUp has at least one jump in its line.
    if (setup.bestLine.empty())
        return "No move scores anything here.";
    const BoardJump& first = setup.bestLine.front();
    const std::string stone = "the " + numberText(setup.board.stone(first.from)) + " on " + squareName(first.from);
    // A step out of range is pulled to the nearest one: 0 names the stone only, 7 gives the whole
    // line, which is step 3 in the default branch.
    switch (std::clamp(step, 1, kHintSteps)) {
    case 1:
        return "Move " + stone + ".";
    case 2:
        return "Move " + stone + " to " + squareName(first.to) + ": " + numberText(first.points)
               + (first.points == 1 ? " point." : " points.");
    default:
        return "The best line: " + lineText(setup.bestLine) + " (" + numberText(lineScore(setup.bestLine))
               + " points).";
    }
}

// The same stones with other moves left are another position.
std::vector<std::pair<Board, int>> PracticeDeck::boards() const
{
    // Solved positions still in the deck are listed too, so they are not added a second time;
    // those that do not set up are skipped.
    std::vector<std::pair<Board, int>> inDeck;
    for (const PracticePosition& position : positions_) {
        if (const auto setup = setUp(position))
            inDeck.emplace_back(setup->board, setup->movesLeft);
    }
    return inDeck;
}

int PracticeDeck::add(const PracticeDeck& other)
{
    std::vector<std::pair<Board, int>> inDeck = boards();
    int added = 0;
    for (const PracticePosition& position : other.positions_) {
        const auto setup = setUp(position);
        // The unsolved are counted anew for each candidate because the deck grows in this loop.
        // Solved positions do not use up room.
        if (position.solved || !setup || unsolved() >= kMostPositions)
            continue;
        const std::pair<Board, int> here{setup->board, setup->movesLeft};
        if (std::find(inDeck.begin(), inDeck.end(), here) != inDeck.end())
            continue;
        // The position is taken whole, with the wrong tries and hints it had in the other deck.
        positions_.push_back(position);
        // Listing the newcomer at once keeps a later duplicate in the same deck from being added
        // as well.
        inDeck.push_back(here);
        ++added;
    }
    return added;
}

int PracticeDeck::addGame(const std::vector<BoardJump>& played, const solve::GameReview& review)
{
    std::vector<std::pair<Board, int>> inDeck = boards();
    int added = 0;
    Board board = Board::starting();
    // Entry k of the review and of `played` must be the same move of the same game; the loop ends
    // with the shorter of the two.
    for (std::size_t k = 0; k < review.moves.size() && k < played.size(); ++k) {
        const solve::ReviewedMove& move = review.moves[k];
        const solve::Range lost = move.lost();
        const std::pair<Board, int> here{board, kMovesPerGame - static_cast<int>(k)};
        // Both figures must be single values, because they are stored as plain numbers: a loss of
        // 2–5 is certain to cost points but is left out until it is settled.
        if (move.bestBefore.proven() && lost.proven() && lost.low > 0 && unsolved() < kMostPositions
            && std::find(inDeck.begin(), inDeck.end(), here) == inDeck.end()) {
            // The k moves before this one, so at k = 2 the text holds the first two moves and two
            // fewer than kMovesPerGame are left.
            const std::vector<BoardJump> before(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(k));
            positions_.push_back({moveText(before), jumpName(move.played), move.bestBefore.low, lost.low,
                                  moveText(move.bestLine.jumps)});
            inDeck.push_back(here);
            ++added;
        }
        // Played only after the test above, which needs the board as it stood before move k, and
        // played for moves that add nothing too.
        board.play(played[k]);
    }
    return added;
}

int PracticeDeck::unsolved() const
{
    return static_cast<int>(std::count_if(positions_.begin(), positions_.end(),
                                          [](const PracticePosition& p) { return !p.solved; }));
}

std::optional<std::size_t> PracticeDeck::nextUnsolved(std::optional<std::size_t> index) const
{
    const std::size_t n = positions_.size();
    const std::size_t from = index ? *index + 1 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Goes round once, ending on `index` itself: with five positions and index 4 the search
        // runs 0, 1, 2, 3, 4. A sole unsolved position is therefore answered again, and an empty
        // deck never reaches the remainder by zero.
        const std::size_t at = (from + i) % n;
        if (!positions_[at].solved)
            return at;
    }
    return std::nullopt;
}

void PracticeDeck::recordTry(std::size_t index, const Judgement& judgement)
{
    // An index past the end makes at() throw; indexes taken before removeSolved may point at
    // another position afterwards.
    PracticePosition& position = positions_.at(index);
    if (position.solved || !judgement.proven())
        return;
    // The judgement is proven by now, so not keeping the best means a loss above 0.
    if (!judgement.keepsBest()) {
        ++position.wrongTries;
        return;
    }
    position.solved = true;
    // Earlier wrong tries and hints are stored with the position, so they still rule out a
    // first-try solve after the deck is read back.
    if (position.wrongTries == 0 && position.hints == 0)
        ++solvedAtFirstTry_;
}

int PracticeDeck::recordHint(std::size_t index)
{
    PracticePosition& position = positions_.at(index);
    // Stays at kHintSteps once reached, so asking again repeats the best line.
    position.hints = std::min(position.hints + 1, kHintSteps);
    return position.hints;
}

void PracticeDeck::removeSolved()
{
    std::erase_if(positions_, [](const PracticePosition& p) { return p.solved; });
}

Json PracticeDeck::toJson() const
{
    Json positions = Json::array();
    for (const PracticePosition& p : positions_) {
        // With solved positions left out, the flag itself need not be written; fromJson sets it to
        // false.
        if (p.solved)
            continue;
        positions.push_back({{"moves", p.moves},
                             {"played", p.played},
                             {"best", p.best},
                             {"lost", p.lost},
                             {"best_line", p.bestLine},
                             {"wrong_tries", p.wrongTries},
                             {"hints", p.hints}});
    }
    return {{"version", kDeckVersion}, {"solved_at_first_try", solvedAtFirstTry_}, {"positions", positions}};
}

PracticeDeck PracticeDeck::fromJson(const Json& json)
{
    PracticeDeck deck;
    // A missing version reads as null, which differs from the number, so it gives an empty deck
    // just as another version does.
    if (!json.is_object() || json.value("version", Json()) != kDeckVersion)
        return deck;
    const Json count = json.value("solved_at_first_try", Json());
    // Checked as long long before the narrowing to int, so an oversized number is refused instead
    // of being cut down to a plausible one.
    if (count.is_number_integer() && count.get<long long>() >= 0 && count.get<long long>() <= 1'000'000)
        deck.solvedAtFirstTry_ = count.get<int>();
    const Json positions = json.value("positions", Json::array());
    // The first-try count read above is kept even when the positions are unusable.
    if (!positions.is_array())
        return deck;
    const auto text = [](const Json& entry, const char* key) {
        const Json value = entry.value(key, Json());
        return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
    };
    const auto number = [](const Json& entry, const char* key, int most) {
        const Json value = entry.value(key, Json());
        return value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= most
                   ? std::optional(value.get<int>())
                   : std::nullopt;
    };
    for (const Json& entry : positions) {
        if (!entry.is_object())
            continue;
        const auto moves = text(entry, "moves");
        const auto played = text(entry, "played");
        const auto line = text(entry, "best_line");
        const auto best = number(entry, "best", 1000);
        const auto lost = number(entry, "lost", 1000);
        const auto wrong = number(entry, "wrong_tries", 1'000'000);
        const auto hints = number(entry, "hints", kHintSteps);
        // One missing, mistyped or out-of-range field drops this entry alone; the others are still
        // read.
        if (!moves || !played || !line || !best || !lost || !wrong || !hints)
            continue;
        const PracticePosition position{*moves, *played, *best, *lost, *line, *wrong, *hints, false};
        // Right types do not make a sound position, so the moves are replayed as well; the limit
        // holds for decks read back too.
        if (setUp(position) && deck.unsolved() < kMostPositions)
            deck.positions_.push_back(position);
    }
    return deck;
}

std::string PracticeDeck::text() const
{
    return toJson().dump();
}

PracticeDeck PracticeDeck::fromText(std::string_view text)
{
    if (text.size() > kLongestDeckText)
        return {};
    // With exceptions turned off, malformed text comes back as a discarded value, tested below,
    // instead of throwing.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    return json.is_discarded() ? PracticeDeck{} : fromJson(json);
}

} // namespace brammelot::analysis
