/*
 * Checks keyMove against a table of keys, starting cells and expected answers on a 9 by 9 field,
 * then on a grid with another far corner. The table feeds one parameterized test, and the second
 * grid has its own.
 */
#include "grid_moves.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace brammelot {
namespace {

struct KeyCase {
    std::string name;
    GridKey key;
    bool ctrl;
    GridCell from;
    // Empty for a key that moves nothing; equal to `from` for a key already at the edge it moves
    // towards.
    std::optional<GridCell> to;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMoveOnTheField : public ::testing::TestWithParam<KeyCase> {};

constexpr GridCell kLastSquare{9, 9};

// Each key, plain and with Ctrl, from the middle and at the edges it stops at.
TEST_P(KeyMoveOnTheField, LandsWhereTheGridWould)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(keyMove(c.key, c.ctrl, c.from, kLastSquare), c.to);
}

// Starting at (5, 4), with column and row different, exposes an answer that mixes them up: Home
// must give (1, 4), but PageUp (5, 1).
INSTANTIATE_TEST_SUITE_P(Keys, KeyMoveOnTheField, ::testing::Values(
    KeyCase{"Left", GridKey::Left, false, {5, 4}, GridCell{4, 4}},
    KeyCase{"LeftAtTheEdge", GridKey::Left, false, {1, 4}, GridCell{1, 4}},
    KeyCase{"CtrlLeft", GridKey::Left, true, {5, 4}, GridCell{1, 4}},
    KeyCase{"Right", GridKey::Right, false, {5, 4}, GridCell{6, 4}},
    KeyCase{"RightAtTheEdge", GridKey::Right, false, {9, 4}, GridCell{9, 4}},
    KeyCase{"CtrlRight", GridKey::Right, true, {5, 4}, GridCell{9, 4}},
    KeyCase{"Up", GridKey::Up, false, {5, 4}, GridCell{5, 3}},
    KeyCase{"UpAtTheEdge", GridKey::Up, false, {5, 1}, GridCell{5, 1}},
    KeyCase{"CtrlUpMovesNothing", GridKey::Up, true, {5, 4}, std::nullopt},
    KeyCase{"Down", GridKey::Down, false, {5, 4}, GridCell{5, 5}},
    KeyCase{"DownAtTheEdge", GridKey::Down, false, {5, 9}, GridCell{5, 9}},
    KeyCase{"CtrlDownMovesNothing", GridKey::Down, true, {5, 4}, std::nullopt},
    KeyCase{"Home", GridKey::Home, false, {5, 4}, GridCell{1, 4}},
    KeyCase{"CtrlHome", GridKey::Home, true, {5, 4}, GridCell{1, 1}},
    KeyCase{"End", GridKey::End, false, {5, 4}, GridCell{9, 4}},
    KeyCase{"CtrlEnd", GridKey::End, true, {5, 4}, GridCell{9, 9}},
    KeyCase{"PageUp", GridKey::PageUp, false, {5, 4}, GridCell{5, 1}},
    KeyCase{"CtrlPageUp", GridKey::PageUp, true, {5, 4}, GridCell{5, 1}},
    KeyCase{"PageDown", GridKey::PageDown, false, {5, 4}, GridCell{5, 9}},
    KeyCase{"CtrlPageDown", GridKey::PageDown, true, {5, 4}, GridCell{5, 9}}),
    CaseName{});

// The move log is wider than tall: the far edges come from `last`, not from the field.
TEST(KeyMoveOnTheLog, StopsAtItsOwnLastCell)
{
    const GridCell last{3, 10};
    EXPECT_EQ(keyMove(GridKey::End, true, {1, 1}, last), last);
    EXPECT_EQ(keyMove(GridKey::PageDown, false, {2, 3}, last), (GridCell{2, 10}));
    // Column 3 is the last here, so the step to column 4 is pulled back, though the field would
    // allow it.
    EXPECT_EQ(keyMove(GridKey::Right, false, {3, 5}, last), (GridCell{3, 5}));
}

} // namespace
} // namespace brammelot
