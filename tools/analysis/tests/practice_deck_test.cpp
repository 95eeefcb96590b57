#include "practice_deck.h"

#include "names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brammelot::analysis {
namespace {

using solve::GameReview;
using solve::Range;

BoardJump highest(const Board& board, int skip = 0)
{
    JumpList list;
    board.legalJumps(list);
    std::vector<BoardJump> jumps(list.begin(), list.end());
    std::stable_sort(jumps.begin(), jumps.end(), [](const BoardJump& a, const BoardJump& b) { return a.points > b.points; });
    return jumps.at(static_cast<std::size_t>(skip));
}

// A review by hand of a game played from the start: each move's loss as
// given (a range where it is not proven), each best line two real jumps.
// The deck trusts a review's figures; only its lines must be real.
struct HandReview {
    std::vector<BoardJump> played;
    GameReview review;
};

HandReview reviewWithLosses(const std::vector<Range>& losses, int skip = 1)
{
    HandReview hand;
    Board board = Board::starting();
    for (const Range& loss : losses) {
        Board line = board;
        solve::Line best;
        for (int i = 0; i < 2; ++i) {
            const BoardJump jump = highest(line);
            best.jumps.push_back(jump);
            best.score += jump.points;
            line.play(jump);
        }
        const BoardJump move = highest(board, skip);
        const Range bestBefore{best.score, best.score};
        // lost = before - points - after
        const Range bestAfter{best.score - move.points - loss.high, best.score - move.points - loss.low};
        hand.review.moves.push_back({move, bestBefore, bestAfter, best});
        hand.review.score += move.points;
        hand.played.push_back(move);
        board.play(move);
    }
    return hand;
}

Judgement judged(int bestLow, int bestHigh, int afterLow, int afterHigh)
{
    Judgement j;
    j.tried = {0, 2, 5, 0};
    j.best = {bestLow, bestHigh};
    j.after = {afterLow, afterHigh};
    return j;
}

TEST(PracticeDeck, TakesThePositionsProvenToLosePoints)
{
    const HandReview game = reviewWithLosses({{3, 3}, {0, 0}, {2, 2}, {0, 4}, {1, 3}});
    PracticeDeck deck;
    EXPECT_EQ(deck.addGame(game.played, game.review), 2);
    ASSERT_EQ(deck.positions().size(), 2U);
    const PracticePosition& first = deck.positions()[0];
    EXPECT_EQ(first.moves, "");
    EXPECT_EQ(first.played, jumpName(game.played[0]));
    EXPECT_EQ(first.best, game.review.moves[0].bestBefore.low);
    EXPECT_EQ(first.lost, 3);
    EXPECT_EQ(first.bestLine, moveText(game.review.moves[0].bestLine.jumps));
    const PracticePosition& third = deck.positions()[1];
    EXPECT_EQ(third.moves, moveText({game.played[0], game.played[1]}));
    EXPECT_EQ(third.lost, 2);
    EXPECT_EQ(promptText(third), "Find a move that keeps the best total (" + std::to_string(third.best)
                                     + " more points are still to be had).");

    const auto setup = setUp(third);
    ASSERT_TRUE(setup);
    Board board = Board::starting();
    board.play(game.played[0]);
    board.play(game.played[1]);
    EXPECT_EQ(setup->board, board);
    EXPECT_EQ(setup->movesLeft, kMovesPerGame - 2);
    EXPECT_EQ(setup->played, game.played[2]);

    // The same game again adds nothing; another game's mistakes join the deck.
    EXPECT_EQ(deck.addGame(game.played, game.review), 0);
    const HandReview other = reviewWithLosses({{4, 4}}, 2);
    EXPECT_EQ(deck.addGame(other.played, other.review), 0); // the same starting position
    const HandReview longer = reviewWithLosses({{0, 0}, {5, 5}}, 2);
    EXPECT_EQ(deck.addGame(longer.played, longer.review), 1);
    EXPECT_EQ(deck.positions().size(), 3U);
    EXPECT_EQ(deck.unsolved(), 3);

    // A deck made elsewhere joins without its positions already here, nor
    // its solved ones; its tries and hints come along.
    PracticeDeck fromElsewhere;
    const HandReview another = reviewWithLosses({{1, 1}, {2, 2}, {3, 3}}, 3);
    fromElsewhere.addGame(another.played, another.review);
    ASSERT_EQ(fromElsewhere.positions().size(), 3U);
    fromElsewhere.recordHint(1);
    fromElsewhere.recordTry(2, judged(20, 20, 15, 15));
    EXPECT_EQ(deck.add(fromElsewhere), 1);
    ASSERT_EQ(deck.positions().size(), 4U);
    EXPECT_EQ(deck.positions()[3].hints, 1);
    EXPECT_EQ(deck.add(fromElsewhere), 0);
}

// Only proven judgements count; a right move solves, at the first try only
// when no wrong try and no hint came before.
TEST(PracticeDeck, CountsTriesAndHints)
{
    const HandReview game = reviewWithLosses({{3, 3}, {2, 2}, {1, 1}});
    PracticeDeck deck;
    ASSERT_EQ(deck.addGame(game.played, game.review), 3);

    deck.recordTry(0, judged(20, 20, 10, 15)); // loses 0-5: not yet a verdict
    EXPECT_EQ(deck.positions()[0].wrongTries, 0);
    deck.recordTry(0, judged(20, 20, 12, 12)); // loses 3
    EXPECT_EQ(deck.positions()[0].wrongTries, 1);
    EXPECT_FALSE(deck.positions()[0].solved);
    deck.recordTry(0, judged(20, 20, 15, 15)); // keeps the best
    EXPECT_TRUE(deck.positions()[0].solved);
    EXPECT_EQ(deck.solvedAtFirstTry(), 0);

    deck.recordTry(1, judged(17, 20, 15, 15)); // keeps the best: nothing scores more than 20
    EXPECT_TRUE(deck.positions()[1].solved);
    EXPECT_EQ(deck.solvedAtFirstTry(), 1);
    deck.recordTry(1, judged(20, 20, 12, 12)); // solved stays solved
    EXPECT_EQ(deck.positions()[1].wrongTries, 0);

    EXPECT_EQ(deck.nextUnsolved(), 2U);
    EXPECT_EQ(deck.recordHint(2), 1);
    EXPECT_EQ(deck.recordHint(2), 2);
    EXPECT_EQ(deck.recordHint(2), 3);
    EXPECT_EQ(deck.recordHint(2), 3);
    deck.recordTry(2, judged(20, 20, 15, 15));
    EXPECT_EQ(deck.solvedAtFirstTry(), 1);
    EXPECT_EQ(deck.unsolved(), 0);
    EXPECT_EQ(deck.nextUnsolved(), std::nullopt);
}

TEST(PracticeDeck, HintsInSteps)
{
    const HandReview game = reviewWithLosses({{3, 3}});
    PracticeDeck deck;
    ASSERT_EQ(deck.addGame(game.played, game.review), 1);
    const auto setup = setUp(deck.positions()[0]);
    ASSERT_TRUE(setup);
    const BoardJump first = game.review.moves[0].bestLine.jumps[0];
    const std::string stone = "the " + std::to_string(Board::starting().stone(first.from)) + " on " + squareName(first.from);
    EXPECT_EQ(hintText(*setup, 1), "Move " + stone + ".");
    EXPECT_EQ(hintText(*setup, 2), "Move " + stone + " to " + squareName(first.to) + ": "
                                       + std::to_string(first.points) + " points.");
    EXPECT_EQ(hintText(*setup, 3), "The best line: " + lineText(game.review.moves[0].bestLine.jumps) + " ("
                                       + std::to_string(game.review.moves[0].bestLine.score) + " points).");
}

// Kept as text: the positions not yet solved and the count, read back the
// same; what is not a sound position is left out, what is no deck is empty.
TEST(PracticeDeck, KeptAsJson)
{
    const HandReview game = reviewWithLosses({{3, 3}, {2, 2}, {1, 1}});
    PracticeDeck deck;
    ASSERT_EQ(deck.addGame(game.played, game.review), 3);
    deck.recordTry(1, judged(20, 20, 15, 15));
    (void)deck.recordHint(2);
    const PracticeDeck back = PracticeDeck::fromText(deck.text());
    EXPECT_EQ(back.solvedAtFirstTry(), 1);
    ASSERT_EQ(back.positions().size(), 2U);
    EXPECT_EQ(back.positions()[0], deck.positions()[0]);
    EXPECT_EQ(back.positions()[1], deck.positions()[2]);
    EXPECT_EQ(back.positions()[1].hints, 1);

    Json json = deck.toJson();
    Json& positions = json["positions"];
    positions[0]["best"] = positions[0]["best"].get<int>() + 1; // the best line no longer scores it
    positions[1]["moves"] = "A1-A9";                            // no legal move
    positions.push_back("not a position");
    positions.push_back({{"moves", ""}});
    const PracticeDeck tampered = PracticeDeck::fromJson(json);
    EXPECT_TRUE(tampered.positions().empty());
    EXPECT_EQ(tampered.solvedAtFirstTry(), 1);

    for (const char* text : {"", "[]", "{\"version\": 2, \"positions\": []}", "{\"positions\": 3}", "nonsense"})
        EXPECT_EQ(PracticeDeck::fromText(text), PracticeDeck{}) << text;

    // A sound deck padded past the longest text is refused whole, unread.
    const std::string sound = deck.text();
    const std::string longest = sound + std::string(kLongestDeckText - sound.size(), ' ');
    EXPECT_EQ(PracticeDeck::fromText(longest).positions().size(), 2U);
    EXPECT_EQ(PracticeDeck::fromText(longest + ' '), PracticeDeck{});
}

} // namespace
} // namespace brammelot::analysis
