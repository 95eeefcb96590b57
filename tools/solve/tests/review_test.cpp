#include "board_file.h"
#include "exhaustive.h"
#include "fixture_positions.h"
#include "json_text.h"
#include "review.h"
#include "review_report.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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

// A game of `moves` jumps from `start`, each picked at random among the legal ones.
std::vector<BoardJump> randomGame(Board board, int moves, std::mt19937& rng)
{
    std::vector<BoardJump> played;
    for (int i = 0; i < moves; ++i) {
        JumpList jumps;
        board.legalJumps(jumps);
        if (jumps.size == 0)
            break;
        played.push_back(jumps.jumps[static_cast<std::size_t>(rng() % static_cast<unsigned>(jumps.size))]);
        board.play(played.back());
    }
    return played;
}

std::vector<std::pair<std::string, Board>> starts()
{
    std::vector<std::pair<std::string, Board>> all{{"start", Board::starting()}};
    for (const FixturePosition& f : kFixturePositions)
        all.emplace_back(f.name, parseBoard(f.board, f.name));
    return all;
}

// Every figure of the review is what trying every line gives, the losses add
// up to the optimum less the score (and what is left to play), and a move
// said to be better really scores the best total from where it was made.
TEST(Review, AgreesWithTryingEveryLine)
{
    for (const auto& [name, start] : starts()) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::mt19937 rng(seed);
            const std::vector<BoardJump> played = randomGame(start, static_cast<int>(seed % 2 ? kShortGame : 2), rng);
            SCOPED_TRACE(name + ", seed " + std::to_string(seed) + ", " + std::to_string(played.size()) + " played");
            Solver solver(8);
            const GameReview review = reviewGame(start, played, kShortGame, solver, small());
            ASSERT_TRUE(review.proven);
            ASSERT_EQ(review.moves.size(), played.size());
            EXPECT_EQ(review.optimum, exhaustiveBest(start, kShortGame));
            Board board = start;
            int score = 0;
            for (std::size_t i = 0; i < played.size(); ++i) {
                const ReviewedMove& m = review.moves[i];
                const int left = kShortGame - static_cast<int>(i);
                EXPECT_EQ(m.bestBefore, exhaustiveBest(board, left)) << "move " << i + 1;
                if (m.bestMove) {
                    EXPECT_GT(m.lost(), 0);
                    Board better = board;
                    better.play(*m.bestMove);
                    EXPECT_EQ(m.bestMove->points + exhaustiveBest(better, left - 1), m.bestBefore) << "move " << i + 1;
                }
                board.play(played[i]);
                score += played[i].points;
                EXPECT_EQ(m.bestAfter, exhaustiveBest(board, left - 1)) << "move " << i + 1;
                EXPECT_GE(m.lost(), 0);
                EXPECT_EQ(m.lost() > 0, m.bestMove.has_value());
            }
            const int toCome = exhaustiveBest(board, kShortGame - static_cast<int>(played.size()));
            EXPECT_EQ(review.score, score);
            EXPECT_EQ(review.finish.score, toCome);
            EXPECT_EQ(review.lost(), review.optimum - review.score - toCome);
            EXPECT_EQ(review.finished, played.size() == kShortGame);
        }
    }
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
        EXPECT_EQ(review.optimum, review.score);
        EXPECT_EQ(review.lost(), 0);
        for (const ReviewedMove& m : review.moves) {
            EXPECT_EQ(m.lost(), 0);
            EXPECT_FALSE(m.bestMove);
        }
    }
}

// A game with no move played is reviewed as its best way to finish.
TEST(Review, OfAnEmptyGameIsTheBestGame)
{
    Solver solver(8);
    const GameReview review = reviewGame(Board::starting(), {}, 3, solver, small());
    EXPECT_TRUE(review.moves.empty());
    EXPECT_EQ(review.finish.score, exhaustiveBest(Board::starting(), 3));
    EXPECT_EQ(review.optimum, review.finish.score);
    EXPECT_EQ(review.lost(), 0);
    EXPECT_FALSE(review.finished);
}

// The JSON keys are the README's, one object a move, and only a move that lost
// points names a better one, in text and in JSON alike.
TEST(ReviewReport, NamesABetterMoveOnlyWhereAMoveLostPoints)
{
    Solver solver(8);
    Board start = Board::starting();
    JumpList jumps;
    start.legalJumps(jumps);
    const auto fewest = std::min_element(jumps.begin(), jumps.end(),
                                         [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; });
    const GameReview review = reviewGame(start, {*fewest}, 2, solver, small());
    ASSERT_EQ(review.moves.size(), 1U);
    ASSERT_GT(review.moves[0].lost(), 0);

    const cli::Json json = cli::Json::parse(reviewJson("bm1.txt", review));
    const cli::Json& move = json["moves"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : move.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"move", "played", "points", "best_before", "lost", "best_move",
                                              "best_points", "proven"}));
    EXPECT_EQ(move["played"], jumpName(*fewest));
    EXPECT_EQ(move["lost"], review.moves[0].lost());
    EXPECT_EQ(move["best_move"], jumpName(*review.moves[0].bestMove));
    EXPECT_EQ(json["summary"]["lost"], review.lost());
    EXPECT_EQ(json["summary"]["finish_points"], review.finish.score);
    EXPECT_EQ(json["summary"]["finish"].size(), 1U);

    const std::string text = reviewText("bm1.txt", review);
    EXPECT_NE(text.find(" < " + jumpName(*review.moves[0].bestMove)), std::string::npos) << text;
    EXPECT_NE(text.find("best way to finish: "), std::string::npos) << text;

    // The best first move, played, loses nothing and names no other.
    const GameReview best = reviewGame(start, {review.moves[0].bestMove.value()}, 2, solver, small());
    const cli::Json bestJson = cli::Json::parse(reviewJson("bm0.txt", best));
    EXPECT_EQ(bestJson["moves"][0]["lost"], 0);
    EXPECT_TRUE(bestJson["moves"][0]["best_move"].is_null());
    EXPECT_TRUE(bestJson["moves"][0]["best_points"].is_null());
}

} // namespace
} // namespace brammelot::solve
