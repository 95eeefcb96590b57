#pragma once

#include "board.h"

#include <array>
#include <cstdint>
#include <random>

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

} // namespace brammelot::testing
