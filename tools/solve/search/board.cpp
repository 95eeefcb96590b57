#include "board.h"

#include "field.h"
#include "jump.h"

#include <bit>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace brammelot {
namespace {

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

// The squares whose stone may jump in kJumpDirections[D]: as many squares
// beyond as its number are occupied, and the next one is an empty square.
// The direction is a template argument so every shift is by a constant.
template <std::size_t D>
SquareSet moversToward(const std::array<SquareSet, kHighestStone + 1>& numbered, const SquareSet& occupied,
                       const SquareSet& empty)
{
    SquareSet run = SquareSet::field(); // the squares with `length` occupied squares beyond
    SquareSet movers;
    [&]<std::size_t... L>(std::index_sequence<L...>) {
        ((run &= occupied.stepped(D, static_cast<int>(L + 1)),
          movers |= numbered[L + 1] & run & empty.stepped(D, static_cast<int>(L + 2))),
         ...);
    }(std::make_index_sequence<kHighestStone>{});
    return movers;
}

template <std::size_t... D>
std::array<SquareSet, sizeof...(D)> moversTowardEach(const std::array<SquareSet, kHighestStone + 1>& numbered,
                                                     const SquareSet& occupied, const SquareSet& empty,
                                                     std::index_sequence<D...>)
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
    hash_ ^= stoneKey(index, stone);
    ++stoneCount_;
    ++numberCounts_[static_cast<std::size_t>(stone)];
}

void Board::take(int index)
{
    hash_ ^= stoneKey(index, stone(index));
    --numberCounts_[static_cast<std::size_t>(stone(index))];
    numbered_[static_cast<std::size_t>(stone(index))].remove(index);
    stones_[static_cast<std::size_t>(index)] = 0;
    occupied_.remove(index);
    --stoneCount_;
}

void Board::legalJumps(JumpList& out) const
{
    out.size = 0;
    const auto movers = moversTowardEach(numbered_, occupied_, SquareSet::field() - occupied_,
                                         std::make_index_sequence<kJumpDirections.size()>{});
    // Each mover's directions as a byte, so a stone's jumps come out in
    // direction order without testing all eight sets for every stone.
    std::array<std::uint8_t, kSquareCount> directions{};
    SquareSet anyMover;
    for (std::size_t d = 0; d < kJumpDirections.size(); ++d) {
        anyMover |= movers[d];
        movers[d].forEach([&](int from) { directions[static_cast<std::size_t>(from)] |= static_cast<std::uint8_t>(1U << d); });
    }
    // Counted and written through locals: a byte written through `out` could
    // be any byte, so the compiler would reread its size after each jump.
    BoardJump* next = out.jumps.data();
    anyMover.forEach([&](int from) {
        const int length = stones_[static_cast<std::size_t>(from)];
        for (unsigned mask = directions[static_cast<std::size_t>(from)]; mask != 0; mask &= mask - 1) {
            const int d = std::countr_zero(mask);
            const JumpPath& path = jumpPath(from, length, d);
            int points = 0;
            for (int k = 0; k < length; ++k)
                points += stones_[path.squares[static_cast<std::size_t>(k)]];
            *next++ = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(path.target),
                       static_cast<std::uint8_t>(points), static_cast<std::uint8_t>(d)};
        }
    });
    out.size = static_cast<int>(next - out.jumps.data());
}

bool Board::consistent() const
{
    Board afresh;
    for (int i = 0; i < kSquareCount; ++i) {
        if (stone(i) > kHighestStone)
            return false;
        if (stone(i) != 0)
            afresh.put(i, stone(i));
    }
    return afresh.occupied_ == occupied_ && afresh.numbered_ == numbered_ && afresh.hash_ == hash_
           && afresh.stoneCount_ == stoneCount_ && afresh.numberCounts_ == numberCounts_;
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
