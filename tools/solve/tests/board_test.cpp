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
            ASSERT_TRUE(board.consistent());
            const Board afresh = Board::fromStones(onField);
            ASSERT_EQ(board.hash(), afresh.hash());
            ASSERT_EQ(board.stoneCount(), afresh.stoneCount());
            for (int number = 1; number <= kHighestStone; ++number)
                ASSERT_EQ(board.stonesNumbered(number), afresh.stonesNumbered(number));
        }
    }
}

// A set gives back each square it was given, in square order, whatever its
// place in the rows, and counts them.
TEST(SquareSet, HoldsEverySquareOnce)
{
    std::vector<int> seen;
    SquareSet::field().forEach([&](int index) { seen.push_back(index); });
    ASSERT_EQ(seen.size(), std::size_t{kSquareCount});
    for (int i = 0; i < kSquareCount; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(SquareSet::field().count(), kSquareCount);

    SquareSet corners;
    for (const int index : {0, 8, 63, 64, 72, 80})
        corners.add(index);
    EXPECT_EQ(corners.count(), 6);
    EXPECT_TRUE(SquareSet::field().contains(corners));
    EXPECT_EQ((SquareSet::field() - corners).count(), kSquareCount - 6);
    EXPECT_FALSE((SquareSet::field() - corners).meets(corners));
    corners.remove(64);
    EXPECT_FALSE(corners.has(64));
    EXPECT_TRUE(corners.has(63));
}

// A set stepped along a line never wraps from one row's end into another row.
TEST(SquareSet, SteppedStaysOnTheField)
{
    const auto direction = [](Direction d) {
        return static_cast<std::size_t>(std::find(kJumpDirections.begin(), kJumpDirections.end(), d)
                                        - kJumpDirections.begin());
    };
    const SquareSet edges = SquareSet::of(squareIndex({9, 3})) | SquareSet::of(squareIndex({1, 4}));
    const struct {
        Direction d;
        int times;
        SquareSet from;
    } cases[] = {
        {{1, 0}, 1, SquareSet::of(squareIndex({8, 3}))},
        {{-1, 0}, 1, SquareSet::of(squareIndex({2, 4}))},
        {{1, 1}, 2, SquareSet::of(squareIndex({7, 1}))},
        {{1, 0}, 2, SquareSet::of(squareIndex({7, 3}))},
        {{-1, 1}, 3, SquareSet::of(squareIndex({4, 1}))},
        {{0, 1}, 3, SquareSet::of(squareIndex({1, 1}))},
        {{0, -1}, 6, SquareSet::of(squareIndex({9, 9}))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edges.stepped(direction(c.d), c.times), c.from) << c.d.dCol << "," << c.d.dRow << " x" << c.times;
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
