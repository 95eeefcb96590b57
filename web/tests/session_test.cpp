#include "session.h"

#include <gtest/gtest.h>

#include <string>

namespace brammelot::web {
namespace {

// A stone and a square it can jump to from the starting position: the 1 on
// E7 over the 5 on D8 to the empty C9.
constexpr GridCell kStone{5, 7};
constexpr GridCell kTarget{3, 9};

std::string picked(const Session& s)
{
    return s.game().label4.caption();
}

// A press is a selection even of the current cell: a second press on the
// picked stone ends the pick, as a second click does in the window.
TEST(SessionPress, SelectsAlsoTheCurrentCell)
{
    Session s;
    s.press(Grid::Field, kStone);
    EXPECT_EQ(picked(s), "E7");
    EXPECT_EQ(s.current(Grid::Field), kStone);
    s.press(Grid::Field, kStone);
    EXPECT_EQ(picked(s), "");
    EXPECT_FALSE(s.game().game.StonePicked);
}

// Held down, the pointer selects a square only when it enters another one.
TEST(SessionEnter, SelectsOnlyASquareOtherThanTheCurrent)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.enter(Grid::Field, kStone);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.enter(Grid::Field, kTarget);
    EXPECT_EQ(s.game().game.MoveNumber, 2);
    EXPECT_EQ(s.texts(Grid::Field).cell(kTarget.col, kTarget.row), "1");
    EXPECT_EQ(s.current(Grid::Field), kTarget);
}

// Header cells and cells beyond the grid are never selected, by any input.
TEST(SessionPress, IgnoresCellsOffTheSquares)
{
    Session s;
    for (const GridCell c : {GridCell{0, 3}, GridCell{3, 0}, GridCell{10, 4}, GridCell{4, 10}, GridCell{-1, -1}}) {
        s.press(Grid::Field, kStone);
        s.press(Grid::Field, c);
        s.enter(Grid::Field, c);
        EXPECT_TRUE(s.game().game.StonePicked) << c.col << ',' << c.row;
        EXPECT_EQ(s.current(Grid::Field), kStone);
        s.press(Grid::Field, kStone);
    }
}

// Keys move the current cell and select nothing: a picked stone stays picked.
TEST(SessionKey, MovesTheCurrentCellWithoutSelecting)
{
    Session s;
    s.press(Grid::Field, kStone);
    EXPECT_TRUE(s.key(Grid::Field, GridKey::Home, true));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{1, 1}));
    EXPECT_TRUE(s.key(Grid::Field, GridKey::End, false));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{9, 1}));
    EXPECT_FALSE(s.key(Grid::Field, GridKey::Up, true));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{9, 1}));
    EXPECT_EQ(picked(s), "E7");
    EXPECT_TRUE(s.game().game.StonePicked);
}

// Off the squares the held pointer steps one square at a time, across and
// down at once, and at the edge stays put without selecting again.
TEST(SessionStepTowards, StepsOneSquareAndStopsAtTheEdge)
{
    Session s;
    s.press(Grid::Field, {2, 2});
    EXPECT_TRUE(s.key(Grid::Field, GridKey::Home, true));
    s.stepTowards(Grid::Field, -1, -1);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.stepTowards(Grid::Field, 5, 1);
    EXPECT_EQ(s.current(Grid::Field), (GridCell{2, 2}));
    EXPECT_FALSE(s.game().game.StonePicked); // B2, the picked stone, was the target
}

// The log has a current cell of its own; pressing and keys there leave the game alone.
TEST(SessionLog, MovesItsCurrentCellOnly)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.press(Grid::Log, {3, 10});
    EXPECT_TRUE(s.key(Grid::Log, GridKey::PageUp, false));
    EXPECT_EQ(s.current(Grid::Log), (GridCell{3, 1}));
    EXPECT_EQ(s.current(Grid::Field), kStone);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.press(Grid::Log, {4, 1}); // beyond the log's last column
    EXPECT_EQ(s.current(Grid::Log), (GridCell{3, 1}));
}

// "Save" names the file by the score alone and writes the log's bytes.
TEST(SessionResult, IsNamedByTheScoreAndHoldsTheLog)
{
    Session s;
    EXPECT_EQ(s.resultName(), "bm0.txt");
    s.press(Grid::Field, kStone);
    s.press(Grid::Field, kTarget);
    EXPECT_EQ(s.resultName(), "bm5.txt");
    std::string expected = "E7 C9 5 \r\n";
    for (int line = 2; line <= 10; ++line)
        expected += "   \r\n";
    EXPECT_EQ(s.resultText(), expected);
}

// "Reset" starts a new game and leaves the current cells where they were.
TEST(SessionReset, KeepsTheCurrentCells)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.press(Grid::Field, kTarget);
    s.press(Grid::Log, {2, 5});
    s.reset();
    EXPECT_EQ(s.game().score(), "0");
    EXPECT_EQ(s.texts(Grid::Field).cell(kStone.col, kStone.row), "1");
    EXPECT_EQ(s.current(Grid::Field), kTarget);
    EXPECT_EQ(s.current(Grid::Log), (GridCell{2, 5}));
}

} // namespace
} // namespace brammelot::web
