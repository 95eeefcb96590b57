#pragma once

#include "board.h"

#include <array>
#include <concepts>

namespace brammelot::solve {

using NumberCounts = std::array<int, kHighestStone + 1>; // index 0 unused

// How many stones carry each number.
[[nodiscard]] NumberCounts countsOf(const Board& board);

// When the stones of the highest number can first jump; stones of any lower
// number are taken to be free to jump at once.
struct TakeLimit {
    int highest = 0;    // the highest number on the field
    int below = 0;      // the next lower number on the field, 0 if none
    int highestFrom = 0; // no stone numbered `highest` jumps before this move (0 the next)
};
[[nodiscard]] TakeLimit takeLimit(const Board& board);
// The limit of the position `jump` leads to, without making the jump;
// `countsAfter` are the counts once the jumped stones are gone.
[[nodiscard]] TakeLimit takeLimitAfter(const Board& board, const BoardJump& jump, const NumberCounts& countsAfter);

// The limit of a position, and the ways its highest stones could jump from
// where they stand, to work out the limit of each child quickly.
class HighestStones {
public:
    explicit HighestStones(const Board& board);
    [[nodiscard]] const TakeLimit& limit() const { return limit_; }
    // The same as takeLimitAfter.
    [[nodiscard]] TakeLimit after(const Board& board, const BoardJump& jump, const NumberCounts& countsAfter) const;

private:
    // A jump one of the highest stones could make from where it stands, by
    // its square and direction. Left unset past count_: every position the
    // search visits makes one of these, so clearing the slots would cost more
    // than using them.
    struct Way {
        std::uint8_t from;
        std::uint8_t direction;
    };
    TakeLimit limit_;
    std::array<Way, 48> ways_;
    int count_ = 0; // -1: too many to keep
};

// How many stones `moves` jumps can take at most, the first being move `first`.
[[nodiscard]] int stonesTaken(const TakeLimit& limit, int first, int moves);

// The points of the `taken` highest stones of those counted, never the last one.
[[nodiscard]] int topStones(const NumberCounts& counts, int taken);

// The stone count bound: no `moves` more jumps from `board` score more than
// the highest stones they can take.
[[nodiscard]] int stoneCountBound(const Board& board, int moves);

// What every bound the search asks answers, where the search stands some
// moves from the end: the stone count, the jump caps, the priced caps.
template <class B>
concept SearchBound = requires(const B& bound, const Board& board, const BoardJump& jump, int need) {
    // No line of the moves left scores more from here.
    { bound.here() } -> std::same_as<int>;
    // No line of one jump fewer scores more after any jump from here.
    { bound.afterAnyJump() } -> std::same_as<int>;
    // No line of one jump fewer scores more after `jump`; worked out no
    // closer than it takes to fall to `need`.
    { bound.afterJump(board, jump, need) } -> std::same_as<int>;
};

// The stone count bound where the search stands, `moves` jumps from the end.
class StoneCountBound {
public:
    StoneCountBound(const Board& board, int moves);
    // No line of `moves` jumps from here scores more.
    [[nodiscard]] int here() const;
    // No line of one jump fewer scores more after any jump from here.
    [[nodiscard]] int afterAnyJump() const { return afterAnyJump_; }
    // No line of one jump fewer scores more after `jump`; worked out no
    // closer than it takes to fall to `need`.
    [[nodiscard]] int afterJump(const Board& board, const BoardJump& jump, int need) const;

private:
    HighestStones highest_;
    NumberCounts counts_;
    int moves_ = 0;
    int takenAfterAnyJump_ = 0;
    int afterAnyJump_ = 0;
};

static_assert(SearchBound<StoneCountBound>);

} // namespace brammelot::solve
