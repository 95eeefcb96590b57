#include "case_name.h"
#include "game_fixture.h"

#include <ostream>

namespace brammelot::testing {
namespace {

// A jump the rule allows is made and answered as the log records it.
TEST(MemoryGamePlay, AnswersTheMoveMade)
{
    GameBoard b;
    const auto made = b.play(square("E7"), square("C9")); // the 1 over D8's 5
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, (LoggedMove{"E7", "C9", "5"}));
    EXPECT_EQ(readMove(b.log, 1), *made);
    EXPECT_EQ(b.score(), "5");
    EXPECT_EQ(b.stone(square("C9")), 1);
    EXPECT_FALSE(b.occupied(square("E7")));
    EXPECT_FALSE(b.occupied(square("D8")));
    EXPECT_FALSE(b.game.StonePicked);

    const auto second = b.play(square("E3"), square("E1")); // the 1 over E2's 1
    ASSERT_TRUE(second);
    EXPECT_EQ(readMove(b.log, 2), *second);
    EXPECT_EQ(b.score(), "6");
}

struct RefusedCase {
    const char* name;
    const char* from;
    const char* to;
    bool afterTenMoves;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.from << '-' << c.to;
}

class MemoryGameRefuses : public ::testing::TestWithParam<RefusedCase> {};

// No move: nothing answered, nothing changed, and no stone left picked, not
// even the target of a play that started on an empty square.
TEST_P(MemoryGameRefuses, AnswersNothingAndLeavesNoPick)
{
    GameBoard b;
    if (GetParam().afterTenMoves) {
        for (std::size_t i = 0; i < kTenMoveGame.size(); i += 2)
            ASSERT_TRUE(b.play(square(kTenMoveGame[i]), square(kTenMoveGame[i + 1])));
    }
    const auto field = b.field;
    const auto log = b.log;
    const std::string score = b.score();

    EXPECT_EQ(b.play(square(GetParam().from), square(GetParam().to)), std::nullopt);
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.pickedCaption.caption(), "");
    EXPECT_EQ(b.field, field);
    EXPECT_EQ(b.log, log);
    EXPECT_EQ(b.score(), score);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryGameRefuses, ::testing::Values(
    RefusedCase{"EmptyFrom", "A1", "E7", false},
    RefusedCase{"WrongDistance", "D3", "D1", false},
    RefusedCase{"OccupiedTarget", "E7", "E5", false},
    // C9's 1 over D8 to E7 is a jump the rule allows in that position.
    RefusedCase{"GameOver", "C9", "E7", true}),
    CaseName{});

// Stones put on the field are read back as numbers and played like any other.
TEST(MemoryGameStones, PlacedStonesArePlayed)
{
    GameBoard b;
    for (int col = 1; col <= 9; ++col)
        for (int row = 1; row <= 9; ++row)
            b.setStone({col, row}, 0);
    b.setStone(square("A1"), 2);
    b.setStone(square("B2"), 4);
    b.setStone(square("C3"), 3);
    EXPECT_EQ(b.stone(square("B2")), 4);
    EXPECT_EQ(b.at("B2"), "4");
    EXPECT_EQ(b.stone(square("E5")), 0);

    const auto made = b.play(square("A1"), square("D4")); // the 2 over B2 and C3
    ASSERT_TRUE(made);
    EXPECT_EQ(made->points, "7");
    EXPECT_EQ(b.stone(square("D4")), 2);
    EXPECT_EQ(b.score(), "7");
}

} // namespace
} // namespace brammelot::testing
