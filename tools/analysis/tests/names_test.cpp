/*
 * Checks the text forms of squares, jumps and lines, and that move text played through a game
 * gives back the same jumps. Random games from fixed seeds are turned into text, replayed on a
 * MemoryGame, and compared by jumps, score and move number. A refused move must leave the moves
 * before it made, so the cases check the refusal together with the count of jumps.
 */
#include "names.h"

#include "random_field.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brammelot::analysis {
namespace {

TEST(Names, SquaresJumpsAndLinesByTheGamesNames)
{
    EXPECT_EQ(squareName(0), "A1");
    EXPECT_EQ(squareName(30), "D4");
    EXPECT_EQ(squareName(80), "I9");
    // Squares count along rows of nine: 12 is 1 * 9 + 3, so column D, row 2. The third figure of a
    // jump is its points, which lineText shows and moveText leaves out.
    const std::vector<BoardJump> line{{30, 0, 6, 0}, {10, 12, 3, 0}};
    EXPECT_EQ(jumpName(line[0]), "D4-A1");
    EXPECT_EQ(lineText(line), "D4-A1 6, B2-D2 3");
    EXPECT_EQ(lineText({}), "");
    EXPECT_EQ(moveText(line), "D4-A1,B2-D2");
    EXPECT_EQ(moveText(std::vector<LoggedMove>{{"D4", "A1", "6"}, {"B2", "D2", "3"}}), "D4-A1,B2-D2");
}

// A game's move text, played back through the game, is the same game: the
// same jumps, and the game's own log and score.
TEST(Names, MoveTextPlaysBackAsTheSameGame)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        // The lengths asked for run from 0 to 10: seed 10 asks for a full game and seed 11 for
        // none, whose text is empty.
        const std::vector<BoardJump> jumps = testing::randomGame(Board::starting(), static_cast<int>(seed % 11), rng);
        MemoryGame game;
        const TextMoves played = playMoveText(game, moveText(jumps));
        EXPECT_EQ(played.refusal, std::nullopt) << moveText(jumps);
        EXPECT_EQ(played.jumps, jumps) << moveText(jumps);
        int score = 0;
        for (const BoardJump& jump : jumps)
            score += jump.points;
        EXPECT_EQ(game.score(), std::to_string(score));
        // MoveNumber is the move to be made next, so it stands at 1 before any jump.
        EXPECT_EQ(game.game.MoveNumber, static_cast<int>(jumps.size()) + 1);
    }
}

// From a game under way, a text goes on from where the game stands.
TEST(Names, MoveTextGoesOnFromTheGamesPosition)
{
    std::mt19937 rng(4);
    const std::vector<BoardJump> jumps = testing::randomGame(Board::starting(), 6, rng);
    ASSERT_EQ(jumps.size(), 6U);
    MemoryGame game;
    const std::vector<BoardJump> first(jumps.begin(), jumps.begin() + 2);
    const std::vector<BoardJump> rest(jumps.begin() + 2, jumps.end());
    ASSERT_EQ(playMoveText(game, moveText(first)).jumps, first);
    const TextMoves more = playMoveText(game, moveText(rest));
    EXPECT_EQ(more.refusal, std::nullopt);
    EXPECT_EQ(more.jumps, rest);
}

// The first move the game refuses stops the text, in the checker's words;
// the moves before it are made.
TEST(Names, MoveTextStopsAtTheFirstRefusal)
{
    std::mt19937 rng(2);
    const std::vector<BoardJump> tenMoves = testing::randomGame(Board::starting(), kMovesPerGame, rng);
    // The last two cases need all ten moves made, so that what follows is an eleventh; there the
    // limit is reported even for text that names no squares.
    ASSERT_EQ(tenMoves.size(), static_cast<std::size_t>(kMovesPerGame));
    const std::string whole = moveText(tenMoves);
    const struct {
        std::string text;
        std::string refusal;
        std::size_t made;
    } cases[] = {
        {"E7-C9,XX-E1", "XX-E1 does not name two squares", 1},
        {"E7-C9,E7", "E7 does not name two squares", 1},
        {"E7-C9,,E3-E1", "an empty move does not name two squares", 1},
        {"E7-C9,E7-C9", "E7-C9 is not a legal jump: E7 is empty", 1},
        {"D3-D1", "D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2", 0},
        {"E7-D9", "E7-D9 is not a legal jump: D9 is not in line with E7", 0},
        {whole + ",E7-C9", "a game has at most 10 moves", 10},
        {whole + ",nonsense" + std::string(1000, ','), "a game has at most 10 moves", 10},
    };
    for (const auto& c : cases) {
        MemoryGame game;
        const TextMoves played = playMoveText(game, c.text);
        EXPECT_EQ(played.refusal, c.refusal) << c.text;
        EXPECT_EQ(played.jumps.size(), c.made) << c.text;
        EXPECT_EQ(game.game.MoveNumber, static_cast<int>(c.made) + 1) << c.text;
    }
    // Empty text holds no moves and is not refused, unlike an empty move between two commas.
    EXPECT_EQ(playMoveText("").jumps.size(), 0U);
    EXPECT_EQ(playMoveText("").refusal, std::nullopt);
}

} // namespace
} // namespace brammelot::analysis
