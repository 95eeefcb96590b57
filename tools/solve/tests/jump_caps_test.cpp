#include "exhaustive.h"
#include "jump_caps.h"
#include "random_field.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brammelot::solve {
namespace {

int bestJumpNow(const Board& board)
{
    JumpList jumps;
    board.legalJumps(jumps);
    int best = 0;
    for (const BoardJump& jump : jumps)
        best = std::max(best, static_cast<int>(jump.points));
    return best;
}

// The caps hold for every line from the position they were worked out for,
// on fields of every density and after play from the start.
TEST(JumpCaps, NeverBelowTheBestLineFromTheAnchor)
{
    for (unsigned seed = 1; seed <= 160; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board board = seed % 2 ? Board::fromStones(testing::randomStones(rng)) : testing::afterRandomPlay(rng);
        const JumpCaps caps(board);
        for (int moves = 1; moves <= 3; ++moves) {
            const int best = exhaustiveBest(board, moves);
            ASSERT_GE(caps.bound(0, moves), best) << moves << " moves";
            ASSERT_GE(bestJumpNow(board) + caps.bound(1, moves - 1), best) << moves << " moves";
        }
    }
}

// Caps inherited down a line, with the stones that have jumped since counted
// as landed, still hold where the line has led: the search leans on this to
// work caps out only now and then.
TEST(JumpCaps, InheritedDownALineStillHold)
{
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Board board = seed % 3 ? Board::starting() : Board::fromStones(testing::randomStones(rng));
        const JumpCaps caps(board);
        SquareSet landed;
        for (int move = 0; move < 6; ++move) {
            const auto jump = testing::randomJump(board, rng);
            if (!jump)
                break;
            landed = landedAfter(landed, board, *jump);
            board.play(*jump);
            const int count = landed.count();
            for (int moves = 1; moves <= 2; ++moves)
                ASSERT_GE(caps.bound(count, moves), exhaustiveBest(board, moves)) << "after " << move + 1 << " jumps";
        }
    }
}

// A stone that jumps lands, and a landed stone that jumps or is taken is used up.
TEST(JumpCaps, CountsLandedStonesAsTheyComeAndGo)
{
    Board board = Board::starting();
    JumpList jumps;
    board.legalJumps(jumps);
    ASSERT_GT(jumps.size, 0);
    const BoardJump first = jumps.jumps[0];
    const SquareSet once = landedAfter({}, board, first);
    EXPECT_EQ(once, SquareSet::of(first.to));
    board.play(first);
    board.legalJumps(jumps);
    for (const BoardJump& jump : jumps) {
        const SquareSet twice = landedAfter(once, board, jump);
        const bool usesLanded = jump.from == first.to || jumpPath(jump.from, board.stone(jump.from), jump.direction).jumped.has(first.to);
        EXPECT_EQ(twice.count(), usesLanded ? 1 : 2);
        EXPECT_TRUE(twice.has(jump.to));
    }
}

// One move's bound is the cap itself, and more landed stones or more moves
// never lower the bound.
TEST(JumpCaps, BoundGrowsWithLandedStonesAndMoves)
{
    const JumpCaps caps(Board::starting());
    for (int landed = 0; landed <= 8; ++landed) {
        EXPECT_EQ(caps.bound(landed, 1), caps.cap(landed));
        for (int moves = 1; moves <= 10; ++moves) {
            EXPECT_LE(caps.bound(landed, moves), caps.bound(landed + 1, moves)) << landed << " " << moves;
            EXPECT_LE(caps.bound(landed, moves), caps.bound(landed, moves + 1)) << landed << " " << moves;
            EXPECT_LE(caps.bound(landed, moves), moves * caps.cap(JumpCaps::kMostLandings));
        }
    }
}

// On the starting position the best jump uses no landed stone, so it is the
// first cap; a 5 can never reach a square off its lattice.
TEST(JumpCaps, StartingPosition)
{
    const Board start = Board::starting();
    const JumpCaps caps(start);
    EXPECT_GE(caps.cap(0), bestJumpNow(start));
    const auto reach = reachOf(start);
    // E5's 5 shares its lattice with no other 5; E1 is on no 5's lattice.
    EXPECT_LT(reach[static_cast<std::size_t>(squareIndex({5, 1}))], 5);
    EXPECT_EQ(reach[static_cast<std::size_t>(squareIndex({5, 5}))], 5);
}

} // namespace
} // namespace brammelot::solve
