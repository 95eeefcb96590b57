#pragma once

#include "board.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace brammelot::testing {

// A field of random stones at a random density, from empty to full.
inline std::array<std::uint8_t, kSquareCount> randomStones(std::mt19937& rng)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> number(1, kHighestStone);
    const int density = percent(rng);
    std::array<std::uint8_t, kSquareCount> stones{};
    for (auto& stone : stones)
        stone = static_cast<std::uint8_t>(percent(rng) < density ? number(rng) : 0);
    return stones;
}

// One of the jumps `board` allows, picked at random; none where it allows none.
inline std::optional<BoardJump> randomJump(const Board& board, std::mt19937& rng)
{
    JumpList jumps;
    board.legalJumps(jumps);
    if (jumps.size == 0)
        return std::nullopt;
    return jumps.jumps[static_cast<std::size_t>(rng() % static_cast<unsigned>(jumps.size))];
}

// A game of up to `moves` jumps from `board`, each picked at random among the
// legal ones; shorter where the position allows no more.
inline std::vector<BoardJump> randomGame(Board board, int moves, std::mt19937& rng)
{
    std::vector<BoardJump> played;
    for (; moves > 0; --moves) {
        const auto jump = randomJump(board, rng);
        if (!jump)
            break;
        played.push_back(*jump);
        board.play(*jump);
    }
    return played;
}

// The starting position after up to seven random jumps.
inline Board afterRandomPlay(std::mt19937& rng)
{
    Board board = Board::starting();
    for (int move = static_cast<int>(rng() % 8); move > 0; --move) {
        const auto jump = randomJump(board, rng);
        if (!jump)
            break;
        board.play(*jump);
    }
    return board;
}

} // namespace brammelot::testing
