#include "judgement.h"

#include "board_file.h"
#include "exhaustive.h"
#include "fixture_positions.h"
#include "names.h"
#include "random_field.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace brammelot::analysis {
namespace {

using solve::exhaustiveBest;
using solve::GameReview;
using solve::Solver;

// Short horizons keep every position cheap enough to check against trying every line.
constexpr int kShortGame = 4;

SolveSettings small()
{
    SolveSettings settings;
    settings.threads = 2;
    settings.beamWidths = {50};
    return settings;
}

std::vector<std::pair<std::string, Board>> starts()
{
    std::vector<std::pair<std::string, Board>> all{{"start", Board::starting()}};
    for (const solve::FixturePosition& f : solve::kFixturePositions)
        all.emplace_back(f.name, solve::parseBoard(f.board, f.name));
    return all;
}

std::vector<BoardJump> jumpsOf(const Board& board)
{
    JumpList list;
    board.legalJumps(list);
    return {list.begin(), list.end()};
}

// The true loss of `jump` from `board` with `moves` left, by trying every line.
int trueLoss(const Board& board, int moves, const BoardJump& jump, int best)
{
    Board after = board;
    after.play(jump);
    return best - jump.points - (moves > 1 ? exhaustiveBest(after, moves - 1) : 0);
}

// Empty when `line` is legal from `board` in at most `moves` jumps and scores
// what it says; else what is wrong.
std::string lineFault(Board board, const Line& line, int moves)
{
    if (static_cast<int>(line.jumps.size()) > moves)
        return "longer than the moves left";
    int points = 0;
    for (const BoardJump& jump : line.jumps) {
        if (!legalJump(board, jump.from, jump.to))
            return jumpName(jump) + " is no legal jump";
        board.play(jump);
        points += jump.points;
    }
    return points == line.score ? "" : "scores " + std::to_string(points) + ", not " + std::to_string(line.score);
}

// Every range holds the truth and the line scores the low end of its range;
// a judgement that reads as proven is exactly right.
void expectHonest(const Judgement& j, const Board& board, int moves, int best, int loss)
{
    EXPECT_TRUE(j.best.contains(best)) << j.best.low << "-" << j.best.high << " " << best;
    EXPECT_TRUE(j.after.contains(best - j.tried.points - loss)) << j.after.low << "-" << j.after.high;
    EXPECT_TRUE(j.lost().contains(loss)) << j.lost().low << "-" << j.lost().high << " " << loss;
    EXPECT_EQ(lineFault(board, j.bestLine, moves), "");
    EXPECT_EQ(j.bestLine.score, j.best.low);
    if (j.proven()) {
        EXPECT_EQ(j.lost().low, loss);
        EXPECT_EQ(j.keepsBest(), loss == 0);
    }
    if (const auto better = j.betterMove()) {
        EXPECT_LT(trueLoss(board, moves, *better, best), loss);
    }
}

// Ranges only narrow: a front end never sees a figure come back.
void expectNarrower(const Judgement& later, const Judgement& earlier)
{
    const auto within = [](const Range& inner, const Range& outer) {
        return outer.low <= inner.low && inner.high <= outer.high;
    };
    EXPECT_TRUE(within(later.best, earlier.best));
    EXPECT_TRUE(within(later.after, earlier.after));
}

// Every move tried along random short games from every position: each one
// that keeps the best accepted, every other's loss exact, every update along
// the way honest and narrower than the one before.
TEST(Judgement, AgreesWithTryingEveryLine)
{
    for (const auto& [name, start] : starts()) {
        std::mt19937 rng(11);
        const std::vector<BoardJump> played = testing::randomGame(start, kShortGame - 1, rng);
        Solver solver(8);
        Judge judge(solver);
        Board board = start;
        for (std::size_t k = 0; k < played.size(); ++k) {
            const int moves = kShortGame - static_cast<int>(k);
            const int best = exhaustiveBest(board, moves);
            int kept = 0;
            for (const BoardJump& jump : jumpsOf(board)) {
                SCOPED_TRACE(name + ", move " + std::to_string(k + 1) + ", " + jumpName(jump));
                const int loss = trueLoss(board, moves, jump, best);
                Judgement last;
                int updates = 0;
                const Judgement j = judge.judge(board, moves, jump, small(), [&](const Judgement& sofar, const JudgeProgress&) {
                    expectHonest(sofar, board, moves, best, loss);
                    if (updates++ > 0)
                        expectNarrower(sofar, last);
                    last = sofar;
                });
                ASSERT_TRUE(j.proven());
                expectHonest(j, board, moves, best, loss);
                EXPECT_EQ(j.betterMove().has_value(), loss > 0);
                EXPECT_EQ(judgementText(j), loss == 0 ? "keeps the best: " + std::to_string(best)
                                                      : "loses " + std::to_string(loss));
                kept += j.keepsBest() ? 1 : 0;
            }
            EXPECT_GE(kept, 1); // some move always keeps the best
            board.play(played[k]);
        }
    }
}

// Stopped after any number of updates, or by a time limit too short for
// anything: the judgement holds the truth, and says a loss only once proven.
TEST(Judgement, StoppedAnywhereNeverExcludesTheTruth)
{
    std::mt19937 rng(5);
    for (const auto& [name, start] : starts()) {
        const int moves = kShortGame;
        const int best = exhaustiveBest(start, moves);
        for (const BoardJump& jump : jumpsOf(start)) {
            if (rng() % 4 != 0)
                continue;
            SCOPED_TRACE(name + ", " + jumpName(jump));
            const int loss = trueLoss(start, moves, jump, best);
            int updates = 0;
            {
                Solver solver(8);
                Judge judge(solver);
                (void)judge.judge(start, moves, jump, small(), [&](const Judgement&, const JudgeProgress&) { ++updates; });
            }
            for (int run = 0; run < 3; ++run) {
                const int stopAfter = static_cast<int>(rng() % static_cast<unsigned>(updates + 1));
                std::atomic<bool> stop{stopAfter == 0};
                SolveSettings settings = small();
                settings.interrupt = &stop;
                int seen = 0;
                Solver solver(8);
                Judge judge(solver);
                const Judgement j = judge.judge(start, moves, jump, settings, [&](const Judgement& sofar, const JudgeProgress&) {
                    expectHonest(sofar, start, moves, best, loss);
                    if (++seen == stopAfter)
                        stop.store(true);
                });
                expectHonest(j, start, moves, best, loss);
                const std::string text = judgementText(j);
                if (!j.proven()) {
                    EXPECT_NE(text.find("\u2013"), std::string::npos) << text;
                }
            }
            for (const double limit : {1e-9, 1e-4, 1e-3}) {
                SolveSettings settings = small();
                settings.timeLimit = limit;
                Solver solver(8);
                Judge judge(solver);
                expectHonest(judge.judge(start, moves, jump, settings), start, moves, best, loss);
            }
        }
    }
}

// The judgement's JSON: each figure as a range and once proven, the text as shown.
TEST(Judgement, Json)
{
    const Board start = Board::starting();
    Solver solver(8);
    Judge judge(solver);
    const std::vector<BoardJump> jumps = jumpsOf(start);
    const int best = exhaustiveBest(start, 3);
    const auto losing = std::find_if(jumps.begin(), jumps.end(),
                                     [&](const BoardJump& j) { return trueLoss(start, 3, j, best) > 0; });
    ASSERT_NE(losing, jumps.end());
    const int loss = trueLoss(start, 3, *losing, best);
    const Json json = judgementJson(judge.judge(start, 3, *losing, small()));
    EXPECT_EQ(json["tried"], jumpName(*losing));
    EXPECT_EQ(json["points"], losing->points);
    EXPECT_EQ(json["moves_left"], 3);
    EXPECT_EQ(json["best"], best);
    EXPECT_EQ(json["lost"], loss);
    EXPECT_EQ(json["lost_low"], loss);
    EXPECT_EQ(json["keeps_best"], false);
    EXPECT_TRUE(json["best_move"].is_string());
    EXPECT_EQ(json["best_line"].size(), 3U);
    EXPECT_EQ(json["text"], "loses " + std::to_string(loss));

    Judgement open;
    open.tried = *losing;
    open.movesLeft = 3;
    open.best = {10, 14};
    open.after = {2, 9};
    const Json unproven = judgementJson(open);
    EXPECT_TRUE(unproven["best"].is_null());
    EXPECT_TRUE(unproven["lost"].is_null());
    EXPECT_TRUE(unproven["keeps_best"].is_null());
    EXPECT_TRUE(unproven["best_move"].is_null());
    EXPECT_EQ(unproven["lost_low"], std::max(0, 10 - losing->points - 9));
    EXPECT_EQ(unproven["lost_high"], 14 - losing->points - 2);
}

// Without the optimiser a ten-move review takes minutes: the sanitizer pass
// reviews games of seven moves instead.
#ifdef NDEBUG
constexpr int kFullGame = kMovesPerGame;
#else
constexpr int kFullGame = 7;
#endif

// A full game, reviewed: the played and the best moves answer at once from
// what the review proved, and a judge that learned nothing agrees with the
// review's proven figures.
TEST(Judgement, AgreesWithAReviewOfAFullGame)
{
    std::mt19937 rng(3);
    const auto crossed = std::find_if(solve::kFixturePositions.begin(), solve::kFixturePositions.end(),
                                      [](const solve::FixturePosition& f) { return std::string(f.name) == "crossed"; });
    ASSERT_NE(crossed, solve::kFixturePositions.end());
    const Board start = solve::parseBoard(crossed->board, crossed->name);
    const std::vector<BoardJump> played = testing::randomGame(start, kFullGame, rng);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(kFullGame));
    SolveSettings settings = small();
    Solver solver(64);
    const GameReview review = solve::reviewGame(start, played, kFullGame, solver, settings);
    ASSERT_TRUE(review.proven());
    Judge judge(solver);
    judge.learn(start, review, kFullGame);
    Solver other(64);
    Judge fresh(other);
    Board board = start;
    for (std::size_t k = 0; k < played.size(); ++k) {
        SCOPED_TRACE("move " + std::to_string(k + 1));
        const int moves = kFullGame - static_cast<int>(k);
        const solve::ReviewedMove& m = review.moves[k];
        std::vector<Judgement> first;
        const auto atOnce = [&](const Judgement& j, const JudgeProgress&) {
            if (first.empty())
                first.push_back(j);
        };
        const Judgement playedMove = judge.judge(board, moves, m.played, settings, atOnce);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first.front().proven());
        EXPECT_EQ(playedMove.lost(), m.lost());
        EXPECT_EQ(playedMove.best, m.bestBefore);
        if (!m.bestLine.jumps.empty()) {
            first.clear();
            const Judgement bestMove = judge.judge(board, moves, m.bestLine.jumps.front(), settings, atOnce);
            EXPECT_TRUE(first.front().keepsBest());
            EXPECT_TRUE(bestMove.keepsBest());
        }
        if (moves <= 6) {
            const Judgement unaided = fresh.judge(board, moves, m.played, settings);
            EXPECT_TRUE(unaided.proven());
            EXPECT_EQ(unaided.lost(), m.lost());
        }
        board.play(played[k]);
    }
}

} // namespace
} // namespace brammelot::analysis
