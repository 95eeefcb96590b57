#include "board.h"

#include "field.h"
#include "jump.h"

#include <bit>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace brammelot {
namespace {

int lowestBit(Wide bits)
{
    const auto low = static_cast<std::uint64_t>(bits);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
}

// Fixed pseudo-random keys, so a position hashes the same in every run.
constexpr std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t stoneKey(int index, int stone)
{
    return mixed(static_cast<std::uint64_t>(index * 8 + stone));
}

// The field as one wide word for jump finding: ten bits a row, the tenth
// always clear, so a line of squares that runs off a row's end meets a
// clear bit instead of the next row.
constexpr int kWideRow = 10;
constexpr int wideIndex(int index) { return index / 9 * kWideRow + index % 9; }
constexpr int narrowIndex(int wide) { return wide / kWideRow * 9 + wide % kWideRow; }
constexpr Wide wideBit(int index) { return Wide{1} << wideIndex(index); }

constexpr Wide wideField()
{
    Wide field = 0;
    for (int i = 0; i < kSquareCount; ++i)
        field |= wideBit(i);
    return field;
}

// Bit p of the answer is bit p + steps of `bits`, or clear when that is off the word.
constexpr Wide stepped(Wide bits, int steps)
{
    return steps >= 0 ? bits >> steps : bits << -steps;
}

// The squares whose stone may jump in kJumpDirections[D]: as many squares
// beyond as its number are occupied, and the next one is an empty square.
// The direction is a template argument so every shift is by a constant.
template <std::size_t D>
Wide moversToward(const std::array<Wide, kHighestStone + 1>& numbered, Wide occupied, Wide empty)
{
    constexpr int step = kJumpDirections[D].dRow * kWideRow + kJumpDirections[D].dCol;
    Wide run = ~Wide{0}; // the squares with `length` occupied squares beyond
    Wide movers = 0;
    [&]<std::size_t... L>(std::index_sequence<L...>) {
        ((run &= stepped(occupied, static_cast<int>(L + 1) * step),
          movers |= numbered[L + 1] & run & stepped(empty, static_cast<int>(L + 2) * step)),
         ...);
    }(std::make_index_sequence<kHighestStone>{});
    return movers;
}

template <std::size_t... D>
std::array<Wide, sizeof...(D)> moversTowardEach(const std::array<Wide, kHighestStone + 1>& numbered, Wide occupied,
                                                Wide empty, std::index_sequence<D...>)
{
    return {moversToward<D>(numbered, occupied, empty)...};
}

} // namespace

Board Board::starting()
{
    std::array<std::uint8_t, kSquareCount> stones{};
    for (int i = 0; i < kSquareCount; ++i)
        stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(startingStone(squareAt(i)));
    return fromStones(stones);
}

Board Board::fromStones(const std::array<std::uint8_t, kSquareCount>& stones)
{
    Board board;
    for (int i = 0; i < kSquareCount; ++i) {
        const int stone = stones[static_cast<std::size_t>(i)];
        if (stone < 0 || stone > kHighestStone)
            throw std::invalid_argument("a stone is numbered 1 to 5");
        if (stone != 0)
            board.put(i, stone);
    }
    return board;
}

void Board::put(int index, int stone)
{
    stones_[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(stone);
    occupied_.add(index);
    numbered_[static_cast<std::size_t>(stone)].add(index);
    wideOccupied_ |= wideBit(index);
    wideNumbered_[static_cast<std::size_t>(stone)] |= wideBit(index);
    hash_ ^= stoneKey(index, stone);
    ++stoneCount_;
    ++numberCounts_[static_cast<std::size_t>(stone)];
}

void Board::take(int index)
{
    hash_ ^= stoneKey(index, stone(index));
    --numberCounts_[static_cast<std::size_t>(stone(index))];
    numbered_[static_cast<std::size_t>(stone(index))].remove(index);
    wideOccupied_ &= ~wideBit(index);
    wideNumbered_[static_cast<std::size_t>(stone(index))] &= ~wideBit(index);
    stones_[static_cast<std::size_t>(index)] = 0;
    occupied_.remove(index);
    --stoneCount_;
}

void Board::legalJumps(JumpList& out) const
{
    out.size = 0;
    const auto movers = moversTowardEach(wideNumbered_, wideOccupied_, wideField() & ~wideOccupied_,
                                         std::make_index_sequence<kJumpDirections.size()>{});
    // Each mover's directions as a byte, so a stone's jumps come out in
    // direction order without testing all eight words for every stone.
    std::array<std::uint8_t, kSquareCount / 9 * kWideRow> directions{};
    Wide anyMover = 0;
    for (std::size_t d = 0; d < kJumpDirections.size(); ++d) {
        anyMover |= movers[d];
        for (Wide bits = movers[d]; bits != 0; bits &= bits - 1)
            directions[static_cast<std::size_t>(lowestBit(bits))] |= static_cast<std::uint8_t>(1U << d);
    }
    for (; anyMover != 0; anyMover &= anyMover - 1) {
        const int wide = lowestBit(anyMover);
        const int from = narrowIndex(wide);
        const int length = stones_[static_cast<std::size_t>(from)];
        for (unsigned mask = directions[static_cast<std::size_t>(wide)]; mask != 0; mask &= mask - 1) {
            const int d = std::countr_zero(mask);
            const int step = kJumpDirections[static_cast<std::size_t>(d)].dRow * 9
                             + kJumpDirections[static_cast<std::size_t>(d)].dCol;
            int points = 0;
            for (int k = 1; k <= length; ++k)
                points += stones_[static_cast<std::size_t>(from + k * step)];
            out.jumps[static_cast<std::size_t>(out.size++)] = {static_cast<std::uint8_t>(from),
                                                               static_cast<std::uint8_t>(from + (length + 1) * step),
                                                               static_cast<std::uint8_t>(points),
                                                               static_cast<std::uint8_t>(d)};
        }
    }
}

std::uint64_t Board::hashAfter(const BoardJump& jump) const
{
    const int stone = this->stone(jump.from);
    const JumpPath& path = jumpPath(jump.from, stone, jump.direction);
    std::uint64_t hash = hash_ ^ stoneKey(jump.from, stone) ^ stoneKey(jump.to, stone);
    for (int k = 0; k < path.length; ++k) {
        const int jumped = path.squares[static_cast<std::size_t>(k)];
        hash ^= stoneKey(jumped, this->stone(jumped));
    }
    return hash;
}

void Board::play(const BoardJump& jump)
{
    const int stone = this->stone(jump.from);
    const JumpPath& path = jumpPath(jump.from, stone, jump.direction);
    // Only a jump legalJumps listed for this position may be made.
    assert(stone > 0 && path.target == jump.to && !occupied_.has(jump.to) && occupied_.contains(path.jumped));
    int points = 0;
    for (int k = 0; k < path.length; ++k) {
        points += this->stone(path.squares[static_cast<std::size_t>(k)]);
        take(path.squares[static_cast<std::size_t>(k)]);
    }
    assert(points == jump.points);
    (void)points;
    take(jump.from);
    put(jump.to, stone);
}

} // namespace brammelot
