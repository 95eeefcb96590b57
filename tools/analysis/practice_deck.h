#pragma once

#include "judgement.h"
#include "review.h"
#include "review_json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot::analysis {

// A position where a game lost points, to be played again until a move
// that keeps the best total is found.
struct PracticePosition {
    std::string moves;    // the game's moves before it, from the starting position: "D4-A1,H4-D4"
    std::string played;   // the move the game made there: "C3-C7"
    int best = 0;         // the best total of the moves left, proven
    int lost = 0;         // what the move played lost, proven
    std::string bestLine; // a line from the position scoring `best`: "E5-F6,B2-D2"
    int wrongTries = 0;   // moves tried there proven to lose points
    int hints = 0;        // steps of the answer shown, 0 to kHintSteps
    bool solved = false;
    bool operator==(const PracticePosition&) const = default;
};

inline constexpr int kHintSteps = 3;

// A deck holds at most this many positions not yet solved; more are not
// added. Kept as text, that many take well under kLongestDeckText, so no deck
// this program writes is longer than kLongestDeckText, and a longer text
// read back is not one of its decks: it is refused whole, unread.
inline constexpr int kMostPositions = 100;
inline constexpr std::size_t kLongestDeckText = 32 * 1024;

// A practice position on the search's board, replayed through the game.
struct PracticeSetup {
    Board board;
    int movesLeft = 0;
    BoardJump played;
    std::vector<BoardJump> bestLine;
};

// Nothing where the moves do not replay, the best line is not legal from
// there or does not score `best`, or the played move is not legal: a deck
// read back from storage may have been edited.
[[nodiscard]] std::optional<PracticeSetup> setUp(const PracticePosition& position);

// "Find a move that keeps the best total (94 more points are still to be had)."
[[nodiscard]] std::string promptText(const PracticePosition& position);

// The answer in steps, 1 to kHintSteps: which stone, where it lands, the best line.
[[nodiscard]] std::string hintText(const PracticeSetup& setup, int step);

// Positions of several games to practise, and how many were solved at the
// first try: kept from one day to the next by every front end alike.
class PracticeDeck {
public:
    // The positions before every move of a reviewed game, played from the
    // starting position, that are proven to lose points; positions already
    // in the deck are not added again. Answers how many were added.
    int addGame(const std::vector<BoardJump>& played, const solve::GameReview& review);
    // The unsolved positions of another deck (another game's, read back from
    // elsewhere) not already in this one; answers how many were added.
    // Neither adds past kMostPositions.
    int add(const PracticeDeck& other);

    [[nodiscard]] const std::vector<PracticePosition>& positions() const { return positions_; }
    [[nodiscard]] int solvedAtFirstTry() const { return solvedAtFirstTry_; }
    [[nodiscard]] int unsolved() const;
    // The first unsolved position after `index` (or from the start), going
    // round; nothing when every position is solved.
    [[nodiscard]] std::optional<std::size_t> nextUnsolved(std::optional<std::size_t> index = std::nullopt) const;

    // A judged try at position `index`: a move proven to keep the best solves
    // it (at the first try when no wrong try and no hint came before), one
    // proven to lose counts as a wrong try; an unproven judgement counts for nothing.
    void recordTry(std::size_t index, const Judgement& judgement);
    // Shows the next step of the answer; answers that step, 1 to kHintSteps.
    int recordHint(std::size_t index);
    // Solved positions leave the deck.
    void removeSolved();

    // What is kept: the positions not yet solved and the count. Positions
    // read back that are not sound are left out.
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static PracticeDeck fromJson(const Json& json);
    [[nodiscard]] std::string text() const;
    // An empty deck for a text that is no deck, or longer than kLongestDeckText.
    [[nodiscard]] static PracticeDeck fromText(std::string_view text);

    bool operator==(const PracticeDeck&) const = default;

private:
    [[nodiscard]] std::vector<std::pair<Board, int>> boards() const;

    std::vector<PracticePosition> positions_;
    int solvedAtFirstTry_ = 0;
};

} // namespace brammelot::analysis
