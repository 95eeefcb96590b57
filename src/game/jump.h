#pragma once

#include "square.h"

#include <array>
#include <cassert>
#include <optional>

namespace brammelot {

// The rule of a legal jump, written once. It asks only "is this square occupied?",
// so the window's text grid and a compact search board share it.

struct Direction {
    int dCol = 0;
    int dRow = 0;
    constexpr bool operator==(const Direction&) const = default;
};

// The order in which a target is matched against the directions.
inline constexpr std::array<Direction, 8> kJumpDirections{{
    {0, 1},   // down
    {0, -1},  // up
    {1, 0},   // right
    {-1, 0},  // left
    {1, 1},   // down and right
    {1, -1},  // up and right
    {-1, -1}, // up and left
    {-1, 1},  // down and left
}};

[[nodiscard]] constexpr Square stepFrom(Square from, Direction d, int steps)
{
    return {from.col + d.dCol * steps, from.row + d.dRow * steps};
}

// The direction in which a stone that jumps over `jumpLength` stones lands on
// `target`: exactly jumpLength + 1 squares away along a column, row or diagonal.
[[nodiscard]] constexpr std::optional<Direction>
jumpDirection(Square from, int jumpLength, Square target)
{
    assert(jumpLength >= 1); // a stone's number
    for (const Direction d : kJumpDirections) {
        if (stepFrom(from, d, jumpLength + 1) == target)
            return d;
    }
    return std::nullopt;
}

// Every square strictly between the stone and its landing square must hold a stone.
template <class IsOccupied>
[[nodiscard]] constexpr bool
jumpedSquaresOccupied(Square from, Direction d, int jumpLength, IsOccupied&& occupied)
{
    for (int k = 1; k <= jumpLength; ++k) {
        if (!occupied(stepFrom(from, d, k)))
            return false;
    }
    return true;
}

// A legal jump lands on an empty square, in line and at the right distance,
// over occupied squares only. Answers the direction it takes.
template <class IsOccupied>
[[nodiscard]] constexpr std::optional<Direction>
legalJump(Square from, int jumpLength, Square target, IsOccupied&& occupied)
{
    if (!isSquare(target) || occupied(target))
        return std::nullopt;
    const auto d = jumpDirection(from, jumpLength, target);
    if (!d || !jumpedSquaresOccupied(from, *d, jumpLength, occupied))
        return std::nullopt;
    return d;
}

// Calls onJump(target, direction) for each legal jump of the stone on `from`,
// in direction order.
template <class IsOccupied, class OnJump>
constexpr void forEachLegalJump(Square from, int jumpLength, IsOccupied&& occupied, OnJump&& onJump)
{
    assert(jumpLength >= 1);
    for (const Direction d : kJumpDirections) {
        const Square target = stepFrom(from, d, jumpLength + 1);
        if (isSquare(target) && !occupied(target)
            && jumpedSquaresOccupied(from, d, jumpLength, occupied))
            onJump(target, d);
    }
}

} // namespace brammelot
