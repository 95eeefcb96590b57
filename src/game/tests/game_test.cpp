/*
 * Plays the game on in-memory controls and checks what the selections leave behind: the pick,
 * captions, field, log, score and move number. A move is two selections, the first picking a stone
 * and the second naming its target. Tests of input that must change nothing copy the state first
 * and compare it afterwards.
 */
#include "case_name.h"
#include "game_fixture.h"

namespace brammelot::testing {
namespace {

TEST(Pick, EmptySquareChangesNothing)
{
    GameBoard b;
    const auto field = b.field;
    b.select("A1");
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.game.FromCol, 0);
    EXPECT_EQ(b.pickedCaption.caption(), "");
    EXPECT_EQ(b.toCaption.caption(), "");
    EXPECT_EQ(b.field, field);
}

TEST(Pick, RecordsTheStoneAndShowsItsName)
{
    GameBoard b;
    b.fromCaption.setCaption("sentinel");
    b.select("E7");
    EXPECT_TRUE(b.game.StonePicked);
    EXPECT_EQ(b.game.FromCol, 5);
    EXPECT_EQ(b.game.FromRow, 7);
    EXPECT_EQ(b.game.JumpLength, 1);
    EXPECT_EQ(b.pickedCaption.caption(), "E7");
    EXPECT_EQ(b.toCaption.caption(), "naar");
    EXPECT_EQ(b.fromCaption.caption(), "sentinel"); // a pick never writes Label1
}

TEST(Jump, DownAndLeftOverAFive)
{
    GameBoard b;
    b.move("E7", "C9");
    // The 1 on E7 jumps the 5 on D8: the jumped stone leaves the field, its number becomes the
    // points, and the 1 stands on C9.
    EXPECT_EQ(b.at("E7"), "");
    EXPECT_EQ(b.at("D8"), "");
    EXPECT_EQ(b.at("C9"), "1");
    EXPECT_EQ(b.score(), "5");
    EXPECT_EQ(readMove(b.log, 1), (LoggedMove{"E7", "C9", "5"}));
    EXPECT_EQ(b.game.MoveNumber, 2);
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.fromCaption.caption(), "Van");
    EXPECT_EQ(b.pickedCaption.caption(), "");
    EXPECT_EQ(b.toCaption.caption(), "");
}

TEST(Jump, BackOverAnEmptiedSquareFailsAndChangesNothing)
{
    GameBoard b;
    b.move("E3", "E1");
    EXPECT_EQ(b.score(), "1");
    EXPECT_EQ(readMove(b.log, 1), (LoggedMove{"E3", "E1", "1"}));

    const auto field = b.field;
    const auto log = b.log;
    b.select("E1");
    ASSERT_TRUE(b.game.StonePicked);
    // The first jump removed the stone on E2, so the way back has the right length but passes over
    // an empty square.
    b.select("E3");
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.pickedCaption.caption(), "");
    EXPECT_EQ(b.toCaption.caption(), "");
    EXPECT_EQ(b.field, field);
    EXPECT_EQ(b.log, log);
    EXPECT_EQ(b.score(), "1");
    EXPECT_EQ(b.game.MoveNumber, 2);
}

// Selections that end the pick without a move.
struct NoMoveCase {
    const char* name;
    const char* stone;
    const char* target;
};

class NoMove : public ::testing::TestWithParam<NoMoveCase> {};

TEST_P(NoMove, EndsThePickAndChangesNothingElse)
{
    GameBoard b;
    // The caption starts as "Van", so a marker is needed to show that ending the pick writes it
    // again.
    b.fromCaption.setCaption("sentinel");
    const auto field = b.field;
    const auto log = b.log;
    b.move(GetParam().stone, GetParam().target);
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.fromCaption.caption(), "Van");
    EXPECT_EQ(b.pickedCaption.caption(), "");
    EXPECT_EQ(b.toCaption.caption(), "");
    EXPECT_EQ(b.field, field);
    EXPECT_EQ(b.log, log);
    EXPECT_EQ(b.score(), "0");
    EXPECT_EQ(b.game.MoveNumber, 1);
}

// D3 holds a 2 and must land three squares away, so D1 is too near. A neighbour fails for any
// number, as even a 1 lands two squares away. E5 is at the right distance from E7 but holds a 5.
INSTANTIATE_TEST_SUITE_P(Cases, NoMove, ::testing::Values(
    NoMoveCase{"WrongDistance", "D3", "D1"},
    NoMoveCase{"OffLine", "E7", "D9"},
    NoMoveCase{"Neighbour", "E3", "E2"},
    NoMoveCase{"NeighbourOnRing", "B2", "A1"},
    NoMoveCase{"OccupiedTarget", "E7", "E5"},
    NoMoveCase{"SameStoneAgain", "E7", "E7"},
    NoMoveCase{"FiveTowardsEdge", "F2", "F8"}),
    CaseName{});

TEST(Jump, OccupiedTargetIsNotPickedButAThirdSelectionIs)
{
    GameBoard b;
    b.move("E7", "D3");
    EXPECT_FALSE(b.game.StonePicked);
    // The failed move ended the pick without picking D3, so D3 needs a selection of its own.
    b.select("D3");
    EXPECT_TRUE(b.game.StonePicked);
    EXPECT_EQ(b.game.FromCol, 4);
    EXPECT_EQ(b.game.JumpLength, 2);
}

TEST(Jump, NoFiveCanMoveFromTheStart)
{
    // A 5 lands six squares away. From F4, E5 and F6 that is off the squares in all eight
    // directions; from F2 it leaves just F8, and from D8 just D2.
    for (const char* five : {"F2", "F4", "E5", "F6", "D8"}) {
        for (int c = 1; c <= 9; ++c) {
            for (int r = 1; r <= 9; ++r) {
                // A new board for each target keeps one try from affecting the next.
                GameBoard b;
                ASSERT_EQ(b.at(five), "5");
                b.select(five);
                b.game.select(c, r);
                EXPECT_EQ(b.game.MoveNumber, 1) << five << " to " << c << "," << r;
            }
        }
    }
}

TEST(Jump, TwoDigitPointsAndScoreArithmetic)
{
    GameBoard b;
    // A score set by hand shows that points are added to the number in the caption: 12 + 7 = 19,
    // then 19 + 11 = 30.
    b.scoreCaption.setCaption("12");
    b.move("D3", "A3"); // over C3 (4) and B3 (3)
    EXPECT_EQ(b.score(), "19");
    EXPECT_EQ(readMove(b.log, 1), (LoggedMove{"D3", "A3", "7"}));
    b.move("E6", "E1"); // over E5 5, E4 4, E3 1, E2 1
    EXPECT_EQ(readMove(b.log, 2), (LoggedMove{"E6", "E1", "11"}));
    EXPECT_EQ(b.score(), "30");
    // The stone from E6 keeps its 4 where it lands.
    EXPECT_EQ(b.at("E1"), "4");
}

TEST(GameOver, TheTenthMoveEndsTheGameAndThenNothingHappens)
{
    GameBoard b;
    for (std::size_t i = 0; i < kTenMoveGame.size(); i += 2) {
        const int before = b.game.MoveNumber;
        b.move(kTenMoveGame[i], kTenMoveGame[i + 1]);
        // A refused move would leave the game unfinished and make the checks below meaningless, so
        // the test stops there.
        ASSERT_EQ(b.game.MoveNumber, before + 1) << kTenMoveGame[i];
    }
    // Ten moves take the number from 1 to 11, one past the log's last row.
    EXPECT_EQ(b.game.MoveNumber, 11);
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_FALSE(readMove(b.log, 10).from.empty());

    const auto field = b.field;
    const auto log = b.log;
    const std::string score = b.score();
    // In a running game a pick or its end would overwrite these captions, so markers that survive
    // show the selections are ignored.
    b.fromCaption.setCaption("x");
    b.pickedCaption.setCaption("y");
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            b.game.select(c, r);
    EXPECT_EQ(b.field, field);
    EXPECT_EQ(b.log, log);
    EXPECT_EQ(b.score(), score);
    EXPECT_EQ(b.fromCaption.caption(), "x");
    EXPECT_EQ(b.pickedCaption.caption(), "y");
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.game.MoveNumber, 11);
}

} // namespace
} // namespace brammelot::testing
