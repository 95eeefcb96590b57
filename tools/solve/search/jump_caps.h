#pragma once

#include "board.h"

#include <array>

namespace brammelot::solve {

// The most a single jump can score at any later time in the game from some
// position (the anchor), by how many "landed" stones it uses: stones that have
// moved since the anchor, whether the jump takes them or one of them jumps.
// Every other stone it takes or moves with still stands where it stood at
// the anchor. Why these hold for every later jump: see jump_caps.cpp.
class JumpCaps {
public:
    static constexpr int kMostLandings = kHighestStone + 1; // five taken and the stone that jumps

    JumpCaps() = default;
    explicit JumpCaps(const Board& anchor);

    // Points of one jump that uses at most `landings` landed stones.
    [[nodiscard]] int cap(int landings) const;

    // An upper bound on the points of `moves` more jumps, with `landed` landed
    // stones on the field before the first of them.
    [[nodiscard]] int bound(int landed, int moves) const;

private:
    void addWindow(const JumpPath& path, int cost, const Board& anchor, const std::array<std::uint8_t, kSquareCount>& reach);
    void makeEnvelope();


    std::array<int, kMostLandings + 1> caps_{};

    // The least concave function above caps_, as the pair of corners around
    // each whole number of landings: envelope_[l] spans corners a <= l < b.
    std::array<std::array<std::uint8_t, 2>, kMostLandings> envelope_{};
};

// The squares a stone landing somewhere may land on: each number's stones
// stay on their own lattice, and stones are never added, so what can ever
// stand on a square is known from the anchor.
[[nodiscard]] std::array<std::uint8_t, kSquareCount> reachOf(const Board& anchor);

// The landed stones after `jump`: a landed stone that jumps or is taken is
// used up, and the stone that jumps lands.
[[nodiscard]] SquareSet landedAfter(const SquareSet& landed, const Board& board, const BoardJump& jump);

} // namespace brammelot::solve
