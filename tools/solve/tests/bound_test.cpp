#include "board_file.h"
#include "bound.h"
#include "exhaustive.h"
#include "jump_caps.h"
#include "random_field.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brammelot::solve {
namespace {

Board randomBoard(std::mt19937& rng)
{
    return Board::fromStones(testing::randomStones(rng));
}

// The bound is what lets the search skip lines: it must never fall below
// what the best line really scores, on any kind of field.
TEST(UpperBound, NeverBelowTheBestLine)
{
    for (unsigned seed = 1; seed <= 160; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board board = seed % 2 ? randomBoard(rng) : testing::afterRandomPlay(rng);
        for (int moves = 1; moves <= 3; ++moves)
            ASSERT_GE(stoneCountBound(board, moves), exhaustiveBest(board, moves)) << moves << " moves";
    }
}

// Each bound the search asks answers for the position, for any jump from it
// and for each jump, and no answer may fall below the best line it covers.
template <class Bound>
void expectNeverBelowTheBestLine(const Board& board, int moves, const Bound& bound)
{
    ASSERT_GE(bound.here(), exhaustiveBest(board, moves)) << moves << " moves";
    JumpList jumps;
    board.legalJumps(jumps);
    for (const BoardJump& jump : jumps) {
        Board child = board;
        child.play(jump);
        const int after = exhaustiveBest(child, moves - 1);
        ASSERT_GE(bound.afterAnyJump(), after) << moves << " moves";
        ASSERT_GE(bound.afterJump(board, jump, -1), after) << moves << " moves";
    }
}

TEST(SearchBounds, NeverBelowTheBestLine)
{
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board board = seed % 2 ? randomBoard(rng) : testing::afterRandomPlay(rng);
        const JumpCaps caps(board);
        for (int moves = 1; moves <= 3; ++moves) {
            SCOPED_TRACE(std::to_string(moves) + " moves");
            expectNeverBelowTheBestLine(board, moves, StoneCountBound(board, moves));
            expectNeverBelowTheBestLine(board, moves, JumpCapsBound(caps, {}, moves));
        }
    }
}

// Caps carried down a line by `after` hold wherever the line leads.
TEST(SearchBounds, JumpCapsCarriedDownALineStillHold)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board anchor = seed % 3 ? Board::starting() : randomBoard(rng);
        const JumpCaps caps(anchor);
        for (int played = 1; played <= 4; ++played) {
            Board board = anchor;
            JumpCapsBound bound(caps, {}, played + 2);
            bool dry = false;
            for (int move = 0; move < played && !dry; ++move) {
                JumpList jumps;
                board.legalJumps(jumps);
                if ((dry = jumps.size == 0))
                    break;
                const BoardJump jump = jumps.jumps[static_cast<std::size_t>(rng() % static_cast<unsigned>(jumps.size))];
                bound = bound.after(board, jump);
                board.play(jump);
            }
            if (dry)
                break;
            SCOPED_TRACE("after " + std::to_string(played) + " jumps");
            expectNeverBelowTheBestLine(board, 2, bound);
        }
    }
}

bool operator==(const TakeLimit& a, const TakeLimit& b)
{
    return a.highest == b.highest && a.below == b.below && a.highestFrom == b.highestFrom;
}

// A child's limit, worked out from its parent without making the jump, is the
// one the child's own position gives.
TEST(TakeLimit, WorkedOutAheadAsTheChildWouldFindIt)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board board = seed % 2 ? randomBoard(rng) : testing::afterRandomPlay(rng);
        const HighestStones highest(board);
        ASSERT_TRUE(highest.limit() == takeLimit(board));
        JumpList jumps;
        board.legalJumps(jumps);
        for (const BoardJump& jump : jumps) {
            Board child = board;
            child.play(jump);
            const TakeLimit expected = takeLimit(child);
            ASSERT_TRUE(takeLimitAfter(board, jump, countsOf(child)) == expected);
            ASSERT_TRUE(highest.after(board, jump, countsOf(child)) == expected);
        }
    }
}

TEST(TakeLimit, TheFivesOfTheStartNeedAMoveFirst)
{
    // Three 5s have no landing square on the field at all; the other two
    // each wait for a stone on their landing square to go.
    const TakeLimit limit = takeLimit(Board::starting());
    EXPECT_EQ(limit.highest, 5);
    EXPECT_EQ(limit.below, 4);
    EXPECT_EQ(limit.highestFrom, 1);
    EXPECT_EQ(stonesTaken(limit, 0, 3), 4 + 5 + 5);
    EXPECT_EQ(stonesTaken(limit, 1, 3), 15);
}

TEST(TakeLimit, CountsTheLandingsAHighStoneWaitsFor)
{
    // The 4 on A1 lacks two of the four stones it must jump, in every direction
    // that lands on the field; the 5 in the middle can never jump.
    const Board board = parseBoard("4.1.1.1..\n"
                                   "1........\n"
                                   ".........\n"
                                   "1........\n"
                                   "....5....\n"
                                   "1........\n"
                                   ".........\n"
                                   ".........\n"
                                   ".........\n",
                                   "fixture");
    const TakeLimit limit = takeLimit(board);
    EXPECT_EQ(limit.highest, 5);
    EXPECT_EQ(limit.below, 4);
    EXPECT_GE(limit.highestFrom, 10);
    const TakeLimit fours = takeLimit(parseBoard("4.1.1.1..\n1........\n.........\n1........\n.........\n"
                                                 "1........\n.........\n.........\n.........\n",
                                                 "fixture"));
    EXPECT_EQ(fours.highest, 4);
    EXPECT_EQ(fours.below, 1);
    EXPECT_EQ(fours.highestFrom, 2);
    EXPECT_EQ(stonesTaken(fours, 0, 3), 1 + 1 + 4);
}

} // namespace
} // namespace brammelot::solve
