#pragma once

#include "judgement.h"
#include "practice_deck.h"
#include "review_json.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace brammelot::web {

using analysis::Json;
using Post = std::function<void(const Json&)>;

// Practice in the page's worker: the deck of the player's mistakes and the
// judgement of each move tried, as messages the page only lays out. One
// judge for the worker's life, so a total proven once answers at once.
class PracticeMessages {
public:
    explicit PracticeMessages(solve::Solver& solver) : judge_(solver) {}

    // The deck the page kept (its text, or anything else for none), with the
    // positions of `add`, a deck's JSON, joined to it:
    // {"kind": "deck", "text", "added", "solved_at_first_try", "positions"}.
    // Each position's best line is learnt, so its best total answers at once.
    // A kept text longer than kLongestDeckText is refused whole, `add` with
    // it: an empty deck, with "refused" saying why.
    [[nodiscard]] Json deck(std::string_view kept, const Json& add);

    // Best lines a review proved, [{"moves", "line"}]: the game's moves
    // before a position and a line from there in the review's JSON. Ones
    // that do not replay are passed over.
    void learn(const Json& known);

    // Judges `tried` from the position after `moves`, posting
    // {"kind": "judgement", "id", "done", ...} as the ranges narrow and once
    // settled (with "ms", the time it took). A try at a deck's position is
    // counted, and the deck follows. A move the game refuses is an error.
    void judge(int id, std::string_view moves, std::string_view tried, std::optional<std::size_t> deckIndex,
               const solve::SolveSettings& settings, const Post& post, const std::function<double()>& now);

    // The next step of the answer at a deck's position; the deck as it then stands.
    [[nodiscard]] Json hint(std::size_t index);

    [[nodiscard]] const analysis::PracticeDeck& currentDeck() const { return deck_; }

private:
    [[nodiscard]] Json deckJson(int added) const;

    analysis::Judge judge_;
    analysis::PracticeDeck deck_;
};

// The positions where a reviewed game lost points, proven, as a deck's JSON.
[[nodiscard]] Json practiceOfGame(const std::vector<BoardJump>& played, const solve::GameReview& review);

} // namespace brammelot::web
