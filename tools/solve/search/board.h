#pragma once

#include "jump.h"
#include "square.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace brammelot {

// The solver's compact field: a stone number (0 for empty) per square, the
// occupied squares as bits and a hash of the whole position. Squares are
// numbered 0 to 80, row by row from A1.
inline constexpr int kSquareCount = 81;
inline constexpr int kHighestStone = 5;

[[nodiscard]] constexpr int squareIndex(Square s) { return (s.row - 1) * 9 + (s.col - 1); }
[[nodiscard]] constexpr Square squareAt(int index) { return {index % 9 + 1, index / 9 + 1}; }

namespace detail {

__extension__ using SquareBits = unsigned __int128;

// The bits set in x. Plain x86-64 has no popcount instruction, so there
// std::popcount calls a library routine, dearer than these few steps.
[[nodiscard]] constexpr int popcount(std::uint64_t x)
{
#if defined(__x86_64__) && !defined(__POPCNT__)
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#else
    return std::popcount(x);
#endif
}

// The squares from which `times` steps in kJumpDirections[d] stay on the field.
inline constexpr auto kStepsOnField = [] {
    std::array<std::array<SquareBits, kHighestStone + 2>, kJumpDirections.size()> masks{};
    for (std::size_t d = 0; d < kJumpDirections.size(); ++d) {
        for (int times = 0; times <= kHighestStone + 1; ++times) {
            SquareBits& mask = masks[d][static_cast<std::size_t>(times)];
            mask = 0; // spelled out: GCC 12 zeroes only some of `masks{}` in a constant expression
            for (int i = 0; i < kSquareCount; ++i) {
                if (isSquare(stepFrom(squareAt(i), kJumpDirections[d], times)))
                    mask |= SquareBits{1} << i;
            }
        }
    }
    return masks;
}();

} // namespace detail

// A set of squares, bit i for square i.
class SquareSet {
public:
    constexpr SquareSet() = default;
    [[nodiscard]] static constexpr SquareSet of(int index)
    {
        SquareSet set;
        set.add(index);
        return set;
    }
    // Every square of the field.
    [[nodiscard]] static constexpr SquareSet field()
    {
        SquareSet set;
        set.bits_ = detail::kStepsOnField[0][0];
        return set;
    }

    constexpr void add(int index) { bits_ |= bitOf(index); }
    constexpr void remove(int index) { bits_ &= ~bitOf(index); }
    [[nodiscard]] constexpr bool has(int index) const { return (bits_ & bitOf(index)) != 0; }
    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }
    [[nodiscard]] constexpr int count() const
    {
        return detail::popcount(static_cast<std::uint64_t>(bits_)) + detail::popcount(static_cast<std::uint64_t>(bits_ >> 64));
    }
    [[nodiscard]] constexpr bool contains(const SquareSet& other) const { return (bits_ & other.bits_) == other.bits_; }
    [[nodiscard]] constexpr bool meets(const SquareSet& other) const { return (bits_ & other.bits_) != 0; }

    constexpr SquareSet& operator|=(const SquareSet& other) { bits_ |= other.bits_; return *this; }
    constexpr SquareSet& operator&=(const SquareSet& other) { bits_ &= other.bits_; return *this; }
    constexpr SquareSet& operator-=(const SquareSet& other) { bits_ &= ~other.bits_; return *this; }
    [[nodiscard]] friend constexpr SquareSet operator|(SquareSet a, const SquareSet& b) { return a |= b; }
    [[nodiscard]] friend constexpr SquareSet operator&(SquareSet a, const SquareSet& b) { return a &= b; }
    // The squares of `a` that are not in `b`.
    [[nodiscard]] friend constexpr SquareSet operator-(SquareSet a, const SquareSet& b) { return a -= b; }
    bool operator==(const SquareSet&) const = default;

    // The squares from which `times` steps in kJumpDirections[direction] land
    // on a square of this set.
    [[nodiscard]] constexpr SquareSet stepped(std::size_t direction, int times) const
    {
        const Direction d = kJumpDirections[direction];
        const int shift = (d.dRow * 9 + d.dCol) * times;
        SquareSet set;
        set.bits_ = (shift >= 0 ? bits_ >> shift : bits_ << -shift)
                    & detail::kStepsOnField[direction][static_cast<std::size_t>(times)];
        return set;
    }

    // Calls f(index) for each square, in square order.
    template <class F>
    constexpr void forEach(F&& f) const
    {
        for (std::uint64_t word = static_cast<std::uint64_t>(bits_); word != 0; word &= word - 1)
            f(std::countr_zero(word));
        for (std::uint64_t word = static_cast<std::uint64_t>(bits_ >> 64); word != 0; word &= word - 1)
            f(64 + std::countr_zero(word));
    }

private:
    // One word's shift and a fixed move into place: WebAssembly has no
    // 128-bit shift, and one by a variable amount is a call into its library.
    static constexpr detail::SquareBits bitOf(int index)
    {
        const detail::SquareBits bit = std::uint64_t{1} << (index & 63);
        return index < 64 ? bit : bit << 64;
    }

    detail::SquareBits bits_ = 0;
};

struct BoardJump {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t points = 0;
    std::uint8_t direction = 0; // index into kJumpDirections
    bool operator==(const BoardJump&) const = default;
};

// Room for every stone jumping in every direction, whatever the position.
struct JumpList {
    std::array<BoardJump, kSquareCount * 8> jumps;
    int size = 0;
    [[nodiscard]] const BoardJump* begin() const { return jumps.data(); }
    [[nodiscard]] const BoardJump* end() const { return jumps.data() + size; }
};

class Board {
public:
    Board() = default;
    // The position every game starts from.
    [[nodiscard]] static Board starting();
    // stones[squareIndex(s)] is the number on s, 0 for an empty square.
    [[nodiscard]] static Board fromStones(const std::array<std::uint8_t, kSquareCount>& stones);

    [[nodiscard]] int stone(int index) const { return stones_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] bool occupied(Square s) const { return occupied_.has(squareIndex(s)); }
    [[nodiscard]] const SquareSet& occupiedSquares() const { return occupied_; }
    // The squares of the stones that carry `number`, 1 to 5.
    [[nodiscard]] const SquareSet& squaresNumbered(int number) const
    {
        return numbered_[static_cast<std::size_t>(number)];
    }
    [[nodiscard]] std::uint64_t hash() const { return hash_; }
    [[nodiscard]] int stoneCount() const { return stoneCount_; }
    // How many stones carry `number`, 1 to 5.
    [[nodiscard]] int stonesNumbered(int number) const
    {
        return numberCounts_[static_cast<std::size_t>(number)];
    }

    // Every legal jump, stones in square order, each stone's in direction order.
    void legalJumps(JumpList& out) const;
    // Makes a jump that legalJumps listed.
    void play(const BoardJump& jump);
    // The hash of the position that jump leads to, without making it.
    [[nodiscard]] std::uint64_t hashAfter(const BoardJump& jump) const;

    bool operator==(const Board& other) const { return stones_ == other.stones_; }

    // Whether the sets, counts and hash kept move by move agree with the stones.
    [[nodiscard]] bool consistent() const;

private:
    void put(int index, int stone);
    void take(int index);

    std::array<std::uint8_t, kSquareCount> stones_{};
    SquareSet occupied_;
    std::array<SquareSet, kHighestStone + 1> numbered_{};
    std::uint64_t hash_ = 0;
    int stoneCount_ = 0;
    std::array<int, kHighestStone + 1> numberCounts_{};
};

// The squares a stone on `from` jumps over, in jump order, when its number
// is `jumpLength` and it goes in direction `direction`; empty when the
// landing square is off the field.
struct JumpPath {
    SquareSet jumped;
    int target = -1;
    int length = 0;
    std::array<std::uint8_t, kHighestStone> squares{};
};

namespace detail {

using JumpPaths = std::array<std::array<std::array<JumpPath, kJumpDirections.size()>, kHighestStone + 1>, kSquareCount>;

// The paths come from the jump rule itself: the squares it asks about are
// the jumped squares, and its landing square is the target.
constexpr JumpPaths makeJumpPaths()
{
    JumpPaths table{};
    for (int from = 0; from < kSquareCount; ++from) {
        for (int length = 1; length <= kHighestStone; ++length) {
            for (std::size_t d = 0; d < kJumpDirections.size(); ++d) {
                JumpPath& path = table[static_cast<std::size_t>(from)][static_cast<std::size_t>(length)][d];
                path = JumpPath{}; // spelled out: GCC 12 zeroes some of `table{}` instead
                const Square origin = squareAt(from);
                const Square target = stepFrom(origin, kJumpDirections[d], length + 1);
                if (!isSquare(target))
                    continue;
                path.target = squareIndex(target);
                const auto record = [&path](Square jumped) {
                    path.jumped.add(squareIndex(jumped));
                    path.squares[static_cast<std::size_t>(path.length++)] =
                        static_cast<std::uint8_t>(squareIndex(jumped));
                    return true;
                };
                (void)jumpedSquaresOccupied(origin, kJumpDirections[d], length, record);
            }
        }
    }
    return table;
}

inline constexpr JumpPaths kJumpPaths = makeJumpPaths();

} // namespace detail

[[nodiscard]] inline const JumpPath& jumpPath(int from, int jumpLength, int direction)
{
    return detail::kJumpPaths[static_cast<std::size_t>(from)][static_cast<std::size_t>(jumpLength)]
                             [static_cast<std::size_t>(direction)];
}

} // namespace brammelot
