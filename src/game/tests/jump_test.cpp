#include "jump.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace brammelot {
namespace {

// Every direction at every length finds its own landing square, and only that one.
TEST(JumpDirection, MatchesExactlyTheLandingSquareOfEachDirection)
{
    const Square from{5, 5};
    for (int length = 1; length <= 3; ++length) {
        for (const Direction d : kJumpDirections) {
            const Square target = stepFrom(from, d, length + 1);
            EXPECT_EQ(jumpDirection(from, length, target), d);
            EXPECT_FALSE(jumpDirection(from, length, stepFrom(from, d, length)));
            EXPECT_FALSE(jumpDirection(from, length, stepFrom(from, d, length + 2)));
        }
    }
    EXPECT_FALSE(jumpDirection(from, 1, {6, 7})); // knight's step
    EXPECT_FALSE(jumpDirection(from, 1, from));
}

TEST(LegalJump, NeedsAnEmptySquareTargetAndOccupiedJumpedSquares)
{
    std::set<std::pair<int, int>> stones = {{5, 5}, {5, 6}, {5, 7}};
    const auto occupied = [&](Square s) { return stones.count({s.col, s.row}) > 0; };

    EXPECT_EQ(legalJump({5, 5}, 2, {5, 8}, occupied), (Direction{0, 1}));
    EXPECT_FALSE(legalJump({5, 5}, 1, {5, 7}, occupied)); // landing on a stone
    EXPECT_FALSE(legalJump({5, 5}, 2, {5, 2}, occupied)); // jumped squares empty
    stones.erase({5, 7});
    EXPECT_FALSE(legalJump({5, 5}, 2, {5, 8}, occupied)); // one of two jumped is empty
    EXPECT_FALSE(legalJump({5, 8}, 2, {5, 11}, occupied)); // off the squares
}

TEST(ForEachLegalJump, ListsTheLegalTargetsInDirectionOrder)
{
    // A full field but for the ring: a 1 on C3 can reach only the ring squares
    // two steps up or left; every other target is occupied.
    const auto occupied = [](Square s) { return !isRing(s); };
    std::vector<Square> targets;
    forEachLegalJump({3, 3}, 1, occupied, [&](Square t, Direction) { targets.push_back(t); });
    EXPECT_EQ(targets, (std::vector<Square>{{3, 1}, {1, 3}, {5, 1}, {1, 1}, {1, 5}}));

    std::vector<Square> none;
    forEachLegalJump({5, 5}, 5, occupied, [&](Square t, Direction) { none.push_back(t); });
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace brammelot
