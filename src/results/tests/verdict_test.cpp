#include "verdict.h"

#include "played_games.h"
#include "result_format.h"

#include <gtest/gtest.h>

#include <string>

namespace brammelot::testing {
namespace {

// Random legal games of every length, written by the format, all check out
// with the score the game showed.
TEST(Verdict, RandomLegalGamesAreGenuine)
{
    int fullGames = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const LoggedGame game = playRandomGame(seed, static_cast<int>(seed % 11));
        fullGames += game.moves == kMovesPerGame;
        const std::string name = resultFileName({}, game.score);
        const Verdict v = checkResult(name, resultFileText(game.rows));
        ASSERT_TRUE(v.valid) << "seed " << seed << ": " << v.reason;
        EXPECT_EQ(v.score, game.score) << "seed " << seed;
        EXPECT_EQ(v.nameScore, game.score) << "seed " << seed;
    }
    EXPECT_GT(fullGames, 0);
}

// A content check does not need the name: any other name is checked all the
// same, and the verdict says that it carries no score.
TEST(Verdict, NameWithoutScoreStillChecksTheMoves)
{
    const LoggedGame game = playRandomGame(7, kMovesPerGame);
    const Verdict ok = checkResult("alice.txt", resultFileText(game.rows));
    EXPECT_TRUE(ok.valid) << ok.reason;
    EXPECT_EQ(ok.score, game.score);
    EXPECT_FALSE(ok.nameScore);

    MoveRows wrong = game.rows;
    wrong[0].points = "26";
    const Verdict bad = checkResult("alice.txt", resultFileText(wrong));
    EXPECT_FALSE(bad.valid);
    EXPECT_EQ(bad.reason.rfind("line 1: ", 0), 0u) << bad.reason;
}

// A genuine game of four moves, 25 points: line 2 lands on a square that
// line 1 emptied, line 4 scores two digits.
const std::string kGenuine = "E3 E1 1 \r\n"
                             "G5 E3 5 \r\n"
                             "D3 A3 7 \r\n"
                             "E4 E9 12\r\n"
                             "   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";

// A change that misses leaves the file genuine, and its case then fails.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Mutation {
    std::string name;
    std::string fileName;
    std::string bytes;
    std::string reason;
};

void PrintTo(const Mutation& m, std::ostream* os)
{
    *os << m.name;
}

class VerdictMutation : public ::testing::TestWithParam<Mutation> {};

TEST(Verdict, GenuineFileOfTheMutationsIsValid)
{
    const Verdict v = checkResult("bm25.txt", kGenuine);
    EXPECT_TRUE(v.valid) << v.reason;
    EXPECT_EQ(v.score, "25");
}

// Each change to the genuine file is caught, with a reason that names the line.
TEST_P(VerdictMutation, IsInvalidWithItsReason)
{
    const Verdict v = checkResult(GetParam().fileName, GetParam().bytes);
    EXPECT_FALSE(v.valid);
    EXPECT_EQ(v.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Mutations, VerdictMutation, ::testing::Values(
    Mutation{"ChangedPointsDigit", "bm25.txt", replaced(kGenuine, "E9 12", "E9 13"),
             "line 4: E4-E9 scores 12, not 13"},
    Mutation{"ChangedSquareDigit", "bm25.txt", replaced(kGenuine, "D3 A3", "D3 A4"),
             "line 3: D3-A4 is not a legal jump: A4 is not in line with D3"},
    Mutation{"SwappedLines", "bm25.txt", replaced(kGenuine, "E3 E1 1 \r\nG5 E3 5 ", "G5 E3 5 \r\nE3 E1 1 "),
             "line 1: G5-E3 is not a legal jump: E3 is occupied"},
    Mutation{"WrongNameScore", "bm24.txt", kGenuine, "the name says 24 but the moves score 25"},
    Mutation{"NameScoreWithLeadingZero", "bm025.txt", kGenuine, "the name says 025 but the moves score 25"},
    Mutation{"MissingCr", "bm25.txt", replaced(kGenuine, "A3 7 \r\n", "A3 7 \n"), "line 3: ends in LF without CR"},
    Mutation{"Truncated", "bm25.txt", kGenuine.substr(0, 67),
             "line 10: has no CR LF at its end (the file stops inside it)"},
    Mutation{"TruncatedAtALineEnd", "bm25.txt", kGenuine.substr(0, 40), "the file has 4 lines, not 10"},
    Mutation{"FromAnEmptySquare", "bm25.txt", replaced(kGenuine, "G5 E3 5 ", "E2 E4 5 "),
             "line 2: E2-E4 is not a legal jump: E2 is empty"},
    Mutation{"OverAnEmptySquare", "bm25.txt", replaced(kGenuine, "G5 E3 5 ", "E1 E3 1 "),
             "line 2: E1-E3 is not a legal jump: E2 is empty"},
    Mutation{"WrongDistance", "bm25.txt", replaced(kGenuine, "E4 E9 12", "E4 I4 12"),
             "line 4: E4-I4 is not a legal jump: the 4 on E4 lands 5 squares away, not 4"},
    Mutation{"OntoItself", "bm25.txt", replaced(kGenuine, "D3 A3 7 ", "D3 D3 7 "),
             "line 3: D3-D3 is not a legal jump: D3 is occupied"},
    Mutation{"PlayedAfterUnplayed", "bm25.txt",
             replaced(kGenuine, "E4 E9 12\r\n   \r\n   \r\n", "   \r\n   \r\nE4 E9 12\r\n"),
             "line 6: a played line after the unplayed line 4"}),
    [](const auto& param) { return param.param.name; });

} // namespace
} // namespace brammelot::testing
