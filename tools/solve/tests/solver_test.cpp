#include "board_file.h"
#include "exhaustive.h"
#include "fixture_positions.h"
#include "replay.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <numeric>

namespace brammelot::solve {
namespace {

struct Case {
    const char* name;
    const char* board; // nullptr: the starting position
    int moves;
};

Board startOf(const Case& c)
{
    return c.board ? parseBoard(c.board, c.name) : Board::starting();
}

bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

class SolverMatchesExhaustive : public ::testing::TestWithParam<Case> {};

// The solver proves the same best score as trying every line, and its line is
// one the game plays, scoring exactly that.
TEST_P(SolverMatchesExhaustive, ProvesTheSameOptimumWithAPlayableLine)
{
    const Case& c = GetParam();
    if (c.board == nullptr && c.moves == 5 && underSanitizer())
        GTEST_SKIP() << "five moves from the start take a minute under the sanitizers";
    const Board start = startOf(c);
    const int optimum = exhaustiveBest(start, c.moves);
    // With a beam the search mostly proves; without one it must also find the line.
    // Every bound must lead to the same optimum.
    struct Search {
        std::vector<int> beams;
        BoundKind bound;
        int pricedFrom; // 2: priced afresh at every position; 5: afresh at five moves, worked out again below
        const char* name;
    };
    for (const Search& search : {Search{{50}, BoundKind::pricedCaps, 2, "priced caps, beam first"},
                                 Search{{}, BoundKind::pricedCaps, 2, "priced caps"},
                                 Search{{}, BoundKind::pricedCaps, 5, "priced caps from five moves"},
                                 Search{{}, BoundKind::jumpCaps, 0, "jump caps"},
                                 Search{{}, BoundKind::stoneCount, 0, "stone count"}}) {
        SCOPED_TRACE(search.name);
        SolveSettings settings;
        settings.bound = search.bound;
        settings.pricedFrom = search.pricedFrom;
        settings.beamWidths = search.beams;
        settings.moves = c.moves;
        settings.threads = 2;
        settings.tableMegabytes = 8;
        const Answer answer = solve(start, settings);

        EXPECT_EQ(answer.line.score, optimum);
        EXPECT_TRUE(answer.proven);
        EXPECT_EQ(answer.bound, answer.line.score);
        EXPECT_LE(answer.line.jumps.size(), static_cast<std::size_t>(c.moves));
        const int sum = std::accumulate(answer.line.jumps.begin(), answer.line.jumps.end(), 0,
                                        [](int total, const BoardJump& j) { return total + j.points; });
        EXPECT_EQ(sum, answer.line.score);
        const PlayedLine played = replayLine(start, answer.line);
        EXPECT_EQ(played.score, std::to_string(answer.line.score));
    }
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (int moves = 1; moves <= 5; ++moves) {
        all.push_back({"start", nullptr, moves});
        for (const FixturePosition& fixture : kFixturePositions) {
            // Crowded fields branch too widely for trying every line at five moves.
            if (moves <= 4 || std::string_view(fixture.name) != "crossed")
                all.push_back({fixture.name, fixture.board, moves});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Horizons, SolverMatchesExhaustive, ::testing::ValuesIn(cases()),
                         [](const auto& p) {
                             return std::string(p.param.name) + "_" + std::to_string(p.param.moves);
                         });

// Stopped at once, the search still answers a playable line and a bound no
// line can beat: the bounds it starts from, each share's, are sound.
TEST(Solver, StoppedEarlyAnswersABoundAboveTheOptimum)
{
    for (const Case& c : cases()) {
        if (c.moves < 4 || (c.board == nullptr && c.moves == 5))
            continue; // trying every line of five moves from the start is too slow here
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.moves));
        const Board start = startOf(c);
        SolveSettings settings;
        settings.moves = c.moves;
        settings.threads = 1;
        settings.tableMegabytes = 8;
        settings.timeLimit = 1e-9;
        const Answer answer = solve(start, settings);
        const int optimum = exhaustiveBest(start, c.moves);
        EXPECT_LE(answer.line.score, optimum);
        EXPECT_GE(answer.bound, optimum);
        EXPECT_EQ(answer.proven, answer.line.score == answer.bound);
        EXPECT_NO_THROW((void)replayLine(start, answer.line));
    }
}

} // namespace
} // namespace brammelot::solve
