#include "result_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brammelot {
namespace {

// From a position of the caller's: a lone row A1 1, B1 2, nothing else.
// The 1 on A1 jumps B1 to C1 for 2 points.
void setUpRow(MemoryGame& game)
{
    for (int row = kFirstSquare; row <= kLastSquare; ++row) {
        for (int col = kFirstSquare; col <= kLastSquare; ++col)
            game.setStone({col, row}, 0);
    }
    game.setStone({1, 1}, 1);
    game.setStone({2, 1}, 2);
}

// Each move the game makes is heard in order, from the position given; the
// replay stops at the first fault, which is heard of no more.
TEST(ReplayOn, HearsEachMoveMadeAndStopsAtTheFirstFault)
{
    MemoryGame game;
    setUpRow(game);
    std::vector<ReplayedMove> heard;
    const auto stop = replayOn(game, {{"A1", "C1", "2"}, {"C1", "E1", "1"}, {"B1", "D1", "2"}},
                               [&](const ReplayedMove& m) { heard.push_back(m); });
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].index, 0U);
    EXPECT_EQ(heard[0].from, (Square{1, 1}));
    EXPECT_EQ(heard[0].to, (Square{3, 1}));
    EXPECT_EQ(heard[0].logged, (LoggedMove{"A1", "C1", "2"}));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->cause, ReplayStop::Cause::Refused);
    EXPECT_EQ(stop->fault, (ResultFault{2, "C1-E1 is not a legal jump: D1 is empty"}));
    EXPECT_EQ(game.score(), "2");
}

// Why a replay stops, said for the checker and told apart for a caller with
// words of its own.
TEST(ReplayOn, TellsWhyItStopped)
{
    struct Case {
        LoggedMove move;
        ReplayStop::Cause cause;
        std::string reason;
        std::string scored;
    };
    for (const Case& c : {Case{{"A1", "J1", "2"}, ReplayStop::Cause::NotSquares, "A1-J1 does not name two squares", ""},
                          Case{{"B1", "D1", "2"}, ReplayStop::Cause::Refused,
                               "B1-D1 is not a legal jump: the 2 on B1 lands 3 squares away, not 2", ""},
                          Case{{"A1", "C1", "12"}, ReplayStop::Cause::OtherPoints, "A1-C1 scores 2, not 12", "2"},
                          // Moves read from a text: empty, or going on and on, quoted short.
                          Case{{"", "", ""}, ReplayStop::Cause::NotSquares, "an empty move does not name two squares", ""},
                          Case{{"F3", std::string(1'000'000, 'x'), ""}, ReplayStop::Cause::NotSquares,
                               "F3-xxxxxxxxx... does not name two squares", ""},
                          Case{{"  G5", "", ""}, ReplayStop::Cause::NotSquares, "'  G5' does not name two squares", ""}}) {
        MemoryGame game;
        setUpRow(game);
        const auto stop = replayOn(game, {c.move});
        ASSERT_TRUE(stop) << c.reason;
        EXPECT_EQ(stop->cause, c.cause) << c.reason;
        EXPECT_EQ(stop->fault, (ResultFault{1, c.reason}));
        EXPECT_EQ(stop->scored, c.scored) << c.reason;
    }
}

} // namespace
} // namespace brammelot
