#include "board_file.h"
#include "exhaustive.h"
#include "fixture_positions.h"
#include "json_text.h"
#include "review.h"
#include "names.h"
#include "random_field.h"
#include "review_fixtures.h"
#include "review_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <utility>

namespace brammelot::solve {
namespace {

// Short games keep every proof cheap enough to check against trying every line.
constexpr int kShortGame = 4;

SolveSettings small()
{
    SolveSettings settings;
    settings.threads = 2;
    settings.tableMegabytes = 8;
    settings.beamWidths = {50};
    return settings;
}

std::vector<std::pair<std::string, Board>> starts()
{
    std::vector<std::pair<std::string, Board>> all{{"start", Board::starting()}};
    for (const FixturePosition& f : kFixturePositions)
        all.emplace_back(f.name, parseBoard(f.board, f.name));
    return all;
}

// The true best total from each position along the game, before each move
// and after the last.
std::vector<int> truthAlong(Board board, const std::vector<BoardJump>& played, int moves)
{
    std::vector<int> best;
    for (std::size_t i = 0; i <= played.size(); ++i) {
        best.push_back(exhaustiveBest(board, moves - static_cast<int>(i)));
        if (i < played.size())
            board.play(played[i]);
    }
    return best;
}

// Empty when `line` is legal from `board` in at most `moves` jumps and scores
// what it says; else what is wrong.
std::string lineFault(Board board, const Line& line, int moves)
{
    if (static_cast<int>(line.jumps.size()) > moves)
        return "longer than the moves left";
    int points = 0;
    for (const BoardJump& jump : line.jumps) {
        JumpList jumps;
        board.legalJumps(jumps);
        if (std::find(jumps.begin(), jumps.end(), jump) == jumps.end())
            return analysis::jumpName(jump) + " is no legal jump";
        board.play(jump);
        points += jump.points;
    }
    return points == line.score ? "" : "scores " + std::to_string(points) + ", not " + std::to_string(line.score);
}

// Every range holds the true figure, every line is legal and scores the low
// end of its range, a better move named is truly better, and the summary
// adds up: what the start allowed is the score, the loss and what is left.
void expectHonest(const GameReview& review, const Board& start, const std::vector<BoardJump>& played, int moves,
                  const std::vector<int>& truth)
{
    ASSERT_EQ(review.moves.size(), played.size());
    Board board = start;
    int score = 0;
    Range trueMovesLost;
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        const ReviewedMove& m = review.moves[i];
        const int left = moves - static_cast<int>(i);
        EXPECT_EQ(m.played, played[i]);
        EXPECT_TRUE(m.bestBefore.contains(truth[i])) << m.bestBefore.low << "-" << m.bestBefore.high << " " << truth[i];
        EXPECT_TRUE(m.bestAfter.contains(truth[i + 1])) << m.bestAfter.low << "-" << m.bestAfter.high << " " << truth[i + 1];
        const int trueLoss = truth[i] - played[i].points - truth[i + 1];
        EXPECT_TRUE(m.lost().contains(trueLoss)) << m.lost().low << "-" << m.lost().high << " " << trueLoss;
        trueMovesLost.low += trueLoss > 0 ? 1 : 0;
        EXPECT_EQ(lineFault(board, m.bestLine, left), "");
        EXPECT_EQ(m.bestLine.score, m.bestBefore.low);
        if (const auto better = m.betterMove()) {
            Board after = board;
            after.play(*better);
            EXPECT_GT(better->points + exhaustiveBest(after, left - 1), played[i].points + truth[i + 1]);
        }
        board.play(played[i]);
        score += played[i].points;
    }
    const int left = moves - static_cast<int>(played.size());
    EXPECT_EQ(review.score, score);
    EXPECT_EQ(review.finished, left == 0);
    EXPECT_TRUE(review.optimum.contains(truth.front()));
    EXPECT_TRUE(review.finishBest.contains(truth.back()));
    EXPECT_EQ(lineFault(board, review.finish, left), "");
    EXPECT_EQ(review.finish.score, review.finishBest.low);
    EXPECT_TRUE(review.lost().contains(truth.front() - score - truth.back()));
    EXPECT_TRUE(review.movesThatLost().contains(trueMovesLost.low));
    // The played game is a line from the start: the best game is never below it.
    EXPECT_GE(review.optimum.low, score + review.finishBest.low);
    if (review.finished) {
        EXPECT_EQ(review.lost().low, review.optimum.low - score);
        EXPECT_EQ(review.lost().high, review.optimum.high - score);
    }
    if (review.proven()) {
        int lost = 0;
        for (const ReviewedMove& m : review.moves)
            lost += m.lost().low;
        EXPECT_EQ(lost, review.lost().low);
    }
}

// A range only ever narrows: a caller drawing updates never sees a figure
// come back.
void expectNarrower(const GameReview& later, const GameReview& earlier)
{
    const auto within = [](const Range& inner, const Range& outer) {
        return outer.low <= inner.low && inner.high <= outer.high;
    };
    EXPECT_TRUE(within(later.optimum, earlier.optimum));
    EXPECT_TRUE(within(later.finishBest, earlier.finishBest));
    for (std::size_t i = 0; i < later.moves.size(); ++i)
        EXPECT_TRUE(within(later.moves[i].bestBefore, earlier.moves[i].bestBefore)) << "move " << i + 1;
}

struct Game {
    std::string name;
    Board start;
    std::vector<BoardJump> played;
};

// Random short games from every position, some finished, some not.
std::vector<Game> shortGames()
{
    std::vector<Game> games;
    for (const auto& [name, start] : starts()) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::mt19937 rng(seed);
            games.push_back({name + ", seed " + std::to_string(seed), start,
                             testing::randomGame(start, seed % 2 ? kShortGame : 2, rng)});
        }
    }
    return games;
}

TEST(Review, CompletedIsProvenAndAgreesWithTryingEveryLine)
{
    for (const Game& game : shortGames()) {
        SCOPED_TRACE(game.name);
        const std::vector<int> truth = truthAlong(game.start, game.played, kShortGame);
        Solver solver(8);
        const GameReview review = reviewGame(game.start, game.played, kShortGame, solver, small());
        EXPECT_TRUE(review.proven());
        expectHonest(review, game.start, game.played, kShortGame, truth);
        for (const ReviewedMove& m : review.moves)
            EXPECT_EQ(m.betterMove().has_value(), m.lost().low > 0);
    }
}

// Stopped after any number of updates, or by a time limit too short for
// anything: every update along the way and the review returned are honest,
// and each update narrows the one before.
TEST(Review, StoppedAnywhereNeverExcludesTheTruth)
{
    std::mt19937 rng(20);
    for (const Game& game : shortGames()) {
        SCOPED_TRACE(game.name);
        const std::vector<int> truth = truthAlong(game.start, game.played, kShortGame);
        int updates = 0;
        {
            Solver solver(8);
            (void)reviewGame(game.start, game.played, kShortGame, solver, small(),
                             [&](const GameReview&, const ReviewProgress&) { ++updates; });
        }
        for (int run = 0; run < 4; ++run) {
            const int stopAfter = static_cast<int>(rng() % static_cast<unsigned>(updates + 1));
            SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " of " + std::to_string(updates) + " updates");
            std::atomic<bool> stop{stopAfter == 0};
            SolveSettings settings = small();
            settings.interrupt = &stop;
            int seen = 0;
            GameReview last;
            Solver solver(8);
            const GameReview review = reviewGame(game.start, game.played, kShortGame, solver, settings,
                                                 [&](const GameReview& sofar, const ReviewProgress& progress) {
                expectHonest(sofar, game.start, game.played, kShortGame, truth);
                if (seen > 0)
                    expectNarrower(sofar, last);
                EXPECT_GE(progress.share, 0);
                EXPECT_LE(progress.share, 1);
                last = sofar;
                if (++seen == stopAfter)
                    stop.store(true);
            });
            expectHonest(review, game.start, game.played, kShortGame, truth);
        }
        for (const double limit : {1e-9, 1e-4, 1e-3, 1e-2}) {
            SCOPED_TRACE("time limit " + std::to_string(limit));
            SolveSettings settings = small();
            settings.timeLimit = limit;
            Solver solver(8);
            expectHonest(reviewGame(game.start, game.played, kShortGame, solver, settings), game.start, game.played,
                         kShortGame, truth);
        }
    }
}

// Longer games, stopped while a proof runs: the truth is what the completed
// review proves.
TEST(Review, StoppedInAProofNeverExcludesWhatTheCompletedReviewProves)
{
    constexpr int kMoves = 7;
    std::mt19937 rng(7);
    const Board start = Board::starting();
    const std::vector<BoardJump> played = testing::randomGame(start, kMoves, rng);
    SolveSettings settings = small();
    settings.tableMegabytes = 64;
    settings.beamWidths = {200};
    int updates = 0;
    Solver solver(64);
    const GameReview complete = reviewGame(start, played, kMoves, solver, settings,
                                           [&](const GameReview&, const ReviewProgress&) { ++updates; });
    ASSERT_TRUE(complete.proven());
    for (int run = 0; run < 4; ++run) {
        const int stopAfter = 1 + static_cast<int>(rng() % static_cast<unsigned>(updates));
        SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " of " + std::to_string(updates) + " updates");
        std::atomic<bool> stop{false};
        SolveSettings stopping = settings;
        stopping.interrupt = &stop;
        int seen = 0;
        Solver fresh(64);
        const GameReview review = reviewGame(start, played, kMoves, fresh, stopping,
                                             [&](const GameReview&, const ReviewProgress&) {
            if (++seen == stopAfter)
                stop.store(true);
        });
        EXPECT_TRUE(review.optimum.contains(complete.optimum.low));
        EXPECT_TRUE(review.lost().contains(complete.lost().low));
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_TRUE(review.moves[i].bestBefore.contains(complete.moves[i].bestBefore.low)) << "move " << i + 1;
            EXPECT_TRUE(review.moves[i].lost().contains(complete.moves[i].lost().low)) << "move " << i + 1;
        }
    }
}

// What a proof has found is in the review while it runs, not only once it
// ends: the position being proven never shows less than the proof's best line.
TEST(Review, ShowsAProofsBestLineWhileItRuns)
{
    constexpr int kMoves = 7;
    std::mt19937 rng(11);
    int duringProofs = 0;
    for (const auto& [name, start] : starts()) {
        SCOPED_TRACE(name);
        const std::vector<BoardJump> played = testing::randomGame(start, kMoves - 2, rng);
        SolveSettings settings = small();
        settings.tableMegabytes = 64;
        // A greedy first line, which the proofs improve on as they go.
        settings.beamWidths = {1};
        Solver solver(64);
        (void)reviewGame(start, played, kMoves, solver, settings, [&](const GameReview& sofar, const ReviewProgress& p) {
            if (p.position == 0 || p.search.best < 0)
                return;
            ++duringProofs;
            const auto k = static_cast<std::size_t>(p.position - 1);
            const Range shown = k < sofar.moves.size() ? sofar.moves[k].bestBefore : sofar.finishBest;
            EXPECT_GE(shown.low, p.search.best) << "position " << p.position << " at " << p.seconds << " s";
        });
    }
    EXPECT_GT(duringProofs, 0);
}

// A stopped review resumed starts from what it had: no range wider than when
// it stopped, not even in its first update, and it ends as a review from scratch does.
TEST(Review, ResumedGoesOnFromWhereItStopped)
{
    constexpr int kMoves = 7;
    std::mt19937 rng(5);
    const Board start = Board::starting();
    const std::vector<BoardJump> played = testing::randomGame(start, kMoves, rng);
    SolveSettings settings = small();
    settings.tableMegabytes = 64;
    Solver solver(64);
    const GameReview complete = reviewGame(start, played, kMoves, solver, settings);
    ASSERT_TRUE(complete.proven());
    const auto within = [](const Range& inner, const Range& outer) { return outer.low <= inner.low && inner.high <= outer.high; };
    for (const int stopAfter : {2, 5, 9}) {
        SCOPED_TRACE("stopped after " + std::to_string(stopAfter) + " updates");
        std::atomic<bool> stop{false};
        SolveSettings stopping = settings;
        stopping.interrupt = &stop;
        int seen = 0;
        Solver first(64);
        const GameReview stopped = reviewGame(start, played, kMoves, first, stopping, [&](const GameReview&, const ReviewProgress&) {
            if (++seen == stopAfter)
                stop.store(true);
        });
        bool firstUpdate = true;
        Solver second(64);
        const GameReview resumed = reviewGame(start, played, kMoves, second, settings, [&](const GameReview& sofar, const ReviewProgress&) {
            if (!std::exchange(firstUpdate, false))
                return;
            EXPECT_TRUE(within(sofar.optimum, stopped.optimum));
            for (std::size_t i = 0; i < played.size(); ++i)
                EXPECT_TRUE(within(sofar.moves[i].bestBefore, stopped.moves[i].bestBefore)) << "move " << i + 1;
        }, &stopped);
        EXPECT_FALSE(firstUpdate);
        EXPECT_TRUE(resumed.proven());
        EXPECT_EQ(resumed.optimum, complete.optimum);
        EXPECT_EQ(resumed.lost(), complete.lost());
    }
}

// Every row has a line before the first proof begins: a caller can show a
// whole table at once.
TEST(Review, ShowsAWholeTableBeforeAnyProof)
{
    std::mt19937 rng(3);
    const std::vector<BoardJump> played = testing::randomGame(Board::starting(), 5, rng);
    bool full = false;
    bool fullBeforeProof = false;
    Solver solver(8);
    (void)reviewGame(Board::starting(), played, 5, solver, small(), [&](const GameReview& sofar, const ReviewProgress& p) {
        if (p.position > 0 && !fullBeforeProof)
            fullBeforeProof = full;
        full = full || std::all_of(sofar.moves.begin(), sofar.moves.end(), [](const ReviewedMove& m) {
                   return !m.bestLine.jumps.empty();
               });
    });
    EXPECT_TRUE(fullBeforeProof);
}

// Moves that take the fewest points first, so the positions after them are
// proven before the ones they were made from; every figure still agrees with
// each position proven alone, on a table of its own.
TEST(Review, AfterLosingMovesAgreesWithEachPositionProvenAlone)
{
    constexpr int kMoves = 8;
    std::vector<BoardJump> played;
    Board board = Board::starting();
    for (int move = 0; move < 3; ++move) {
        JumpList jumps;
        board.legalJumps(jumps);
        played.push_back(*std::min_element(jumps.begin(), jumps.end(),
                                           [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; }));
        board.play(played.back());
    }
    SolveSettings settings = small();
    settings.tableMegabytes = 64;
    std::vector<int> proofOrder;
    std::vector<std::uint64_t> searched;
    Solver solver(64);
    const GameReview review = reviewGame(Board::starting(), played, kMoves, solver, settings,
                                         [&](const GameReview&, const ReviewProgress& p) {
        if (p.position > 0 && (proofOrder.empty() || proofOrder.back() != p.position))
            proofOrder.push_back(p.position);
        searched = p.searched;
    });
    ASSERT_TRUE(review.proven());
    const auto first = [&](int position) { return std::find(proofOrder.begin(), proofOrder.end(), position); };
    EXPECT_LT(first(2), first(1)) << "the position after the first move is proven first";
    board = Board::starting();
    for (std::size_t i = 0; i <= played.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        SolveSettings alone = settings;
        alone.moves = kMoves - static_cast<int>(i);
        const Answer answer = solve(board, alone);
        ASSERT_TRUE(answer.proven);
        const Range shown = i < played.size() ? review.moves[i].bestBefore : review.finishBest;
        EXPECT_EQ(shown, (Range{answer.bound, answer.bound}));
        if (i < played.size())
            board.play(played[i]);
    }
    ASSERT_EQ(searched.size(), played.size() + 1);
    EXPECT_GT(searched[0], 0U);
    EXPECT_GT(searched[1], 0U);
}

// The solver's own best line gives nothing away at any move.
TEST(Review, OfTheBestLineLosesNothing)
{
    for (const auto& [name, start] : starts()) {
        SCOPED_TRACE(name);
        SolveSettings settings = small();
        settings.moves = kShortGame;
        const Answer best = solve(start, settings);
        ASSERT_TRUE(best.proven);
        Solver solver(8);
        const GameReview review = reviewGame(start, best.line.jumps, kShortGame, solver, small());
        EXPECT_EQ(review.optimum, (Range{review.score, review.score}));
        EXPECT_EQ(review.lost(), Range{});
        EXPECT_EQ(review.movesThatLost(), Range{});
        for (const ReviewedMove& m : review.moves)
            EXPECT_FALSE(m.betterMove());
    }
}

// A game with no move played is reviewed as its best way to finish.
TEST(Review, OfAnEmptyGameIsTheBestGame)
{
    Solver solver(8);
    const GameReview review = reviewGame(Board::starting(), {}, 3, solver, small());
    EXPECT_TRUE(review.moves.empty());
    EXPECT_EQ(review.finish.score, exhaustiveBest(Board::starting(), 3));
    EXPECT_EQ(review.optimum, review.finishBest);
    EXPECT_EQ(review.lost(), Range{});
    EXPECT_FALSE(review.finished);
}

// The terminal's table is the analysis' rows, lined up by its columns; a
// figure is a single number only once proven.
TEST(ReviewReport, ShowsTheRowsAndRangesUntilProven)
{
    const GameReview review = testing::openReview();
    EXPECT_EQ(reviewText("bm8.txt", review, true, 200),
              "bm8.txt: 2 moves played, 8 points\n"
              "\n"
              "move  played  points  best before  lost  better move\n"
              " ▼ 1  D4-A1        6        88–94  4–12  E5-F6 for 88 points\n"
              "      best line E5-F6 88 (88)\n"
              "   2  H4-D4        2        76–78   0–6  …\n"
              "      best line H4-D4 2, B2-D2 74 (76)\n"
              "\n"
              "score 8, best game 88–94, lost 5–16 (8.5–9.1% of the best game; 1–2 moves lost points)\n"
              "best way to finish: B2-D2 70 (70 more points); still to be had: 70–75\n"
              "not every figure is proven: 88–94 says a line scoring 88 was found and none scores more than 94\n");

    const cli::Json json = cli::Json::parse(reviewJson("bm8.txt", review));
    const cli::Json& move = json["moves"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : move.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"move", "played", "points", "best_before", "best_before_low",
                                              "best_before_high", "lost", "lost_low", "lost_high", "best_move",
                                              "best_points", "best_line", "proven", "cells", "best_line_text",
                                              "lost_points"}));
    EXPECT_TRUE(move["best_before"].is_null());
    EXPECT_EQ(move["lost_low"], 4);
    EXPECT_EQ(move["lost_high"], 12);
    EXPECT_EQ(move["best_line"].size(), 1U);
    EXPECT_TRUE(json["moves"][1]["best_move"].is_null());
    EXPECT_EQ(json.begin().key(), "file");
    const cli::Json& summary = json["summary"];
    EXPECT_EQ(summary["optimum_low"].get<int>(),
              summary["score"].get<int>() + summary["lost_low"].get<int>() + summary["finish_high"].get<int>());
    EXPECT_EQ(summary["optimum_high"].get<int>(),
              summary["score"].get<int>() + summary["lost_high"].get<int>() + summary["finish_low"].get<int>());
    EXPECT_EQ(summary["moves_lost_low"], 1);
    EXPECT_EQ(summary["moves_lost_high"], 2);
    EXPECT_FALSE(summary["proven"].get<bool>());
}

} // namespace
} // namespace brammelot::solve
