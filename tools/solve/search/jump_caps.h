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
    // Raises the caps to what a jump along `path` scores in full; called only
    // for windows that may beat them.
    void addWindow(const JumpPath& path, int cost, const Board& anchor, const std::array<std::uint8_t, kSquareCount>& reach);
    void makeEnvelope();


    std::array<int, kMostLandings + 1> caps_{};

    // The least concave function above caps_, as the pair of corners around
    // each whole number of landings: envelope_[l] spans corners a <= l < b.
    std::array<std::array<std::uint8_t, 2>, kMostLandings> envelope_{};
};

// The landed stones after `jump`: a landed stone that jumps or is taken is
// used up, and the stone that jumps lands.
[[nodiscard]] SquareSet landedAfter(const SquareSet& landed, const Board& board, const BoardJump& jump);

// The jump caps bound where the search stands, `moves` jumps from the end:
// caps worked out at some position on the way here, and the stones landed since.
// It answers the same three questions as StoneCountBound.
class JumpCapsBound {
public:
    JumpCapsBound(const JumpCaps& caps, const SquareSet& landed, int moves)
        : caps_(&caps), landed_(landed), moves_(moves)
    {
    }
    // No line of `moves` jumps from here scores more.
    [[nodiscard]] int here() const { return caps_->bound(landed_.count(), moves_); }
    // No line of one jump fewer scores more after any jump from here: no jump
    // lands more than one stone.
    [[nodiscard]] int afterAnyJump() const { return caps_->bound(landed_.count() + 1, moves_ - 1); }
    // No line of one jump fewer scores more after `jump`.
    [[nodiscard]] int afterJump(const Board& board, const BoardJump& jump, int /*need*/) const
    {
        return caps_->bound(landedAfter(landed_, board, jump).count(), moves_ - 1);
    }

    // The bound where `jump` leads.
    [[nodiscard]] JumpCapsBound after(const Board& board, const BoardJump& jump) const
    {
        return {*caps_, landedAfter(landed_, board, jump), moves_ - 1};
    }
    // Caps worked out for this position itself, kept in `slot`: tighter, as
    // nothing has landed yet, but dearer than the ones inherited.
    void anchorAt(const Board& board, JumpCaps& slot)
    {
        slot = JumpCaps(board);
        caps_ = &slot;
        landed_ = {};
    }
    [[nodiscard]] int landedCount() const { return landed_.count(); }

private:
    const JumpCaps* caps_;
    SquareSet landed_;
    int moves_;
};

// The squares a stone landing somewhere may land on: each number's stones
// stay on their own lattice, and stones are never added, so what can ever
// stand on a square is known from the anchor.
[[nodiscard]] std::array<std::uint8_t, kSquareCount> reachOf(const Board& anchor);

// The squares each number's stones may ever stand on, by number.
[[nodiscard]] std::array<SquareSet, kHighestStone + 1> latticesOf(const Board& anchor);
// The same for the stones of one number.
[[nodiscard]] SquareSet latticeOf(const Board& anchor, int number);
// reachOf, from lattices already worked out.
[[nodiscard]] std::array<std::uint8_t, kSquareCount> reachOf(const std::array<SquareSet, kHighestStone + 1>& lattices);

} // namespace brammelot::solve
