#include "board.h"
#include "game_fixture.h"
#include "jump.h"
#include "number_text.h"
#include "random_field.h"

#include <random>

namespace brammelot::testing {
namespace {

// The jumps the rule in jump.h allows, asked square by square in the same order.
std::vector<BoardJump> jumpsByTheRule(const std::array<std::uint8_t, kSquareCount>& stones)
{
    const auto occupied = [&](Square s) { return stones[static_cast<std::size_t>(squareIndex(s))] != 0; };
    std::vector<BoardJump> jumps;
    for (int from = 0; from < kSquareCount; ++from) {
        const int length = stones[static_cast<std::size_t>(from)];
        if (length == 0)
            continue;
        forEachLegalJump(squareAt(from), length, occupied, [&](Square target, Direction d) {
            int points = 0;
            for (int k = 1; k <= length; ++k)
                points += stones[static_cast<std::size_t>(squareIndex(stepFrom(squareAt(from), d, k)))];
            const auto direction = std::find(kJumpDirections.begin(), kJumpDirections.end(), d);
            jumps.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(squareIndex(target)),
                             static_cast<std::uint8_t>(points),
                             static_cast<std::uint8_t>(direction - kJumpDirections.begin())});
        });
    }
    return jumps;
}

// The search board lists exactly the rule's jumps, in the same order, with the same points.
TEST(Board, ListsTheJumpsOfTheRuleOnRandomPositions)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const auto stones = randomStones(rng);
        JumpList jumps;
        Board::fromStones(stones).legalJumps(jumps);
        EXPECT_EQ(std::vector<BoardJump>(jumps.begin(), jumps.end()), jumpsByTheRule(stones));
    }
}

// Playing a jump on the search board leaves what the game leaves on its text grid,
// and the hash kept move by move is the hash of the position built afresh
// (and the one foretold before the jump).
TEST(Board, PlaysJumpsAsTheGameDoes)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Board board = Board::starting();
        GameBoard game;
        for (int move = 0; move < kMovesPerGame; ++move) {
            JumpList jumps;
            board.legalJumps(jumps);
            if (jumps.size == 0)
                break;
            const BoardJump jump = jumps.jumps[static_cast<std::size_t>(rng() % static_cast<unsigned>(jumps.size))];
            const std::uint64_t foretold = board.hashAfter(jump);
            board.play(jump);
            ASSERT_EQ(board.hash(), foretold);
            const auto made = game.play(squareAt(jump.from), squareAt(jump.to));
            ASSERT_TRUE(made);
            ASSERT_EQ(made->points, numberText(jump.points));

            std::array<std::uint8_t, kSquareCount> onField{};
            for (int i = 0; i < kSquareCount; ++i) {
                onField[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(game.stone(squareAt(i)));
                ASSERT_EQ(board.stone(i), onField[static_cast<std::size_t>(i)]) << "square " << i;
            }
            const Board afresh = Board::fromStones(onField);
            ASSERT_EQ(board.hash(), afresh.hash());
            ASSERT_EQ(board.stoneCount(), afresh.stoneCount());
            for (int number = 1; number <= kHighestStone; ++number)
                ASSERT_EQ(board.stonesNumbered(number), afresh.stonesNumbered(number));
        }
    }
}

TEST(Board, StartsFromTheStartingPosition)
{
    const Board board = Board::starting();
    EXPECT_EQ(board.stoneCount(), 49);
    for (int i = 0; i < kSquareCount; ++i)
        EXPECT_EQ(board.stone(i), startingStone(squareAt(i)));
    EXPECT_EQ(board.stonesNumbered(5), 5);
    EXPECT_THROW((void)Board::fromStones({6}), std::invalid_argument);
}

} // namespace
} // namespace brammelot::testing
