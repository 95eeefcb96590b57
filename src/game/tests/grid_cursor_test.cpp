#include "grid_cursor.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace brammelot {
namespace {

// The field: squares (1, 1) to (9, 9) below and right of the headers.
GridCursor fieldAt(GridCell c)
{
    GridCursor cursor(10, 10);
    cursor.moveTo(c);
    return cursor;
}

struct KeyCase {
    std::string name;
    GridKey key;
    bool ctrl;
    GridCell from;
    std::optional<GridCell> to;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMoveOnTheField : public ::testing::TestWithParam<KeyCase> {};

// Each key, plain and with Ctrl, from the middle and at the edges it stops at,
// where it moves nothing.
TEST_P(KeyMoveOnTheField, LandsWhereTheGridWould)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(fieldAt(c.from).key(c.key, c.ctrl), c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMoveOnTheField, ::testing::Values(
    KeyCase{"Left", GridKey::Left, false, {5, 4}, GridCell{4, 4}},
    KeyCase{"LeftAtTheEdge", GridKey::Left, false, {1, 4}, std::nullopt},
    KeyCase{"CtrlLeft", GridKey::Left, true, {5, 4}, GridCell{1, 4}},
    KeyCase{"Right", GridKey::Right, false, {5, 4}, GridCell{6, 4}},
    KeyCase{"RightAtTheEdge", GridKey::Right, false, {9, 4}, std::nullopt},
    KeyCase{"CtrlRight", GridKey::Right, true, {5, 4}, GridCell{9, 4}},
    KeyCase{"Up", GridKey::Up, false, {5, 4}, GridCell{5, 3}},
    KeyCase{"UpAtTheEdge", GridKey::Up, false, {5, 1}, std::nullopt},
    KeyCase{"CtrlUpMovesNothing", GridKey::Up, true, {5, 4}, std::nullopt},
    KeyCase{"Down", GridKey::Down, false, {5, 4}, GridCell{5, 5}},
    KeyCase{"DownAtTheEdge", GridKey::Down, false, {5, 9}, std::nullopt},
    KeyCase{"CtrlDownMovesNothing", GridKey::Down, true, {5, 4}, std::nullopt},
    KeyCase{"Home", GridKey::Home, false, {5, 4}, GridCell{1, 4}},
    KeyCase{"CtrlHome", GridKey::Home, true, {5, 4}, GridCell{1, 1}},
    KeyCase{"CtrlHomeAtTheCorner", GridKey::Home, true, {1, 1}, std::nullopt},
    KeyCase{"End", GridKey::End, false, {5, 4}, GridCell{9, 4}},
    KeyCase{"CtrlEnd", GridKey::End, true, {5, 4}, GridCell{9, 9}},
    KeyCase{"PageUp", GridKey::PageUp, false, {5, 4}, GridCell{5, 1}},
    KeyCase{"CtrlPageUp", GridKey::PageUp, true, {5, 4}, GridCell{5, 1}},
    KeyCase{"PageDown", GridKey::PageDown, false, {5, 4}, GridCell{5, 9}},
    KeyCase{"CtrlPageDown", GridKey::PageDown, true, {5, 4}, GridCell{5, 9}}),
    CaseName{});

// The move log is narrower than the field and taller: the far edges are its own.
TEST(KeyMoveOnTheLog, StopsAtItsOwnLastCell)
{
    GridCursor log(4, 11);
    EXPECT_EQ(log.last(), (GridCell{3, 10}));
    EXPECT_EQ(log.key(GridKey::End, true), (GridCell{3, 10}));
    ASSERT_TRUE(log.moveTo({2, 3}));
    EXPECT_EQ(log.key(GridKey::PageDown, false), (GridCell{2, 10}));
    ASSERT_TRUE(log.moveTo({3, 5}));
    EXPECT_EQ(log.key(GridKey::Right, false), std::nullopt);
    EXPECT_FALSE(log.moveTo({4, 5}));
    EXPECT_EQ(log.current(), (GridCell{3, 5}));
}

// A press selects the current cell again, a held pointer only another one;
// header cells and cells beyond the grid are never selected, nor made current.
TEST(GridCursorPointer, SelectsOnlyCellsBelowAndRightOfTheHeaders)
{
    GridCursor cursor = fieldAt({5, 4});
    EXPECT_EQ(cursor.press({5, 4}), (GridCell{5, 4}));
    EXPECT_EQ(cursor.enter({5, 4}), std::nullopt);
    EXPECT_EQ(cursor.press({9, 9}), (GridCell{9, 9}));
    EXPECT_EQ(cursor.enter({1, 1}), (GridCell{1, 1}));
    for (const GridCell c : {GridCell{0, 3}, GridCell{3, 0}, GridCell{10, 4}, GridCell{4, 10}, GridCell{-1, -1}}) {
        EXPECT_EQ(cursor.press(c), std::nullopt) << c.col << ',' << c.row;
        EXPECT_EQ(cursor.enter(c), std::nullopt) << c.col << ',' << c.row;
        EXPECT_FALSE(cursor.moveTo(c)) << c.col << ',' << c.row;
    }
    EXPECT_EQ(cursor.current(), (GridCell{5, 4}));
}

// Off the cells, the held pointer steps one cell, across and down at once
// however far away it is, and stops against the edge.
TEST(GridCursorPointer, StepsOneCellAndStopsAtTheEdge)
{
    struct Case {
        GridCell from;
        int dCol;
        int dRow;
        std::optional<GridCell> to;
    };
    for (const Case& c : {Case{{5, 4}, -1, 1, GridCell{4, 5}},
                          Case{{5, 4}, 7, -3, GridCell{6, 3}},
                          Case{{5, 4}, 0, 1, GridCell{5, 5}},
                          Case{{1, 4}, -1, 1, GridCell{1, 5}},
                          Case{{1, 1}, -1, -1, std::nullopt},
                          Case{{9, 9}, 1, 0, std::nullopt},
                          Case{{5, 4}, 0, 0, std::nullopt}}) {
        EXPECT_EQ(fieldAt(c.from).step(c.dCol, c.dRow), c.to)
            << c.from.col << ',' << c.from.row << " by " << c.dCol << ',' << c.dRow;
    }
}

// New bounds put the current cell back at the first cell; a grid never has
// fewer than one cell besides its headers.
TEST(GridCursorBounds, ResizeStartsAtTheFirstCell)
{
    GridCursor cursor = fieldAt({7, 7});
    cursor.resize(4, 3);
    EXPECT_EQ(cursor.current(), (GridCell{1, 1}));
    EXPECT_EQ(cursor.last(), (GridCell{3, 2}));
    cursor.resize(0, -5);
    EXPECT_EQ(cursor.last(), (GridCell{1, 1}));
    EXPECT_EQ(cursor.key(GridKey::End, true), std::nullopt);
    EXPECT_EQ(cursor.step(1, 1), std::nullopt);
}

} // namespace
} // namespace brammelot
