#include "replay.h"

#include <gtest/gtest.h>

namespace brammelot::solve {
namespace {

BoardJump jumpOf(const Board& board, Square from, Square to)
{
    JumpList jumps;
    board.legalJumps(jumps);
    for (const BoardJump& j : jumps) {
        if (j.from == squareIndex(from) && j.to == squareIndex(to))
            return j;
    }
    throw std::logic_error("no jump");
}

TEST(Replay, PlaysALineThroughTheGameAndLogsIt)
{
    const Board start = Board::starting();
    const BoardJump e7 = jumpOf(start, {5, 7}, {3, 9}); // the 1 on E7 over D8's 5 to C9
    const PlayedLine played = replayLine(start, {{e7}, 5});
    ASSERT_EQ(played.moves.size(), 1U);
    EXPECT_EQ(played.moves[0], (LoggedMove{"E7", "C9", "5"}));
    EXPECT_EQ(played.score, "5");
    EXPECT_EQ(played.field.cell(3, 9), "1");
}

// A line the game would not play, or would score otherwise, is caught before it is printed.
TEST(Replay, RefusesAnIllegalJumpAndAWrongScore)
{
    const Board start = Board::starting();
    const BoardJump e7 = jumpOf(start, {5, 7}, {3, 9});
    EXPECT_THROW((void)replayLine(start, {{e7, e7}, 10}), ReplayError); // E7 is empty the second time
    BoardJump inflated = e7;
    inflated.points = 6;
    EXPECT_THROW((void)replayLine(start, {{inflated}, 6}), ReplayError);
    EXPECT_THROW((void)replayLine(start, {{e7}, 6}), ReplayError);
}

} // namespace
} // namespace brammelot::solve
