/*
 * Holds a position as stone numbers plus an occupancy set, a hash and counts, and lists and plays
 * jumps on it. Paths are worked out once from the jump rule into a full table, then packed into a
 * second one without the landings that fall off the field. legalJumps walks the packed table,
 * while play and hashAfter look up the full one by origin, stone number and direction. Changes to
 * a position go through put and take, which keep the derived values in step.
 */
#include "board.h"

#include "field.h"
#include "jump.h"

#include <bit>
#include <stdexcept>

namespace brammelot {
namespace {

// The mask gives the bit within one half of a SquareSet: index 70 is bit 6 of the high half. A
// shift by 64 or more would be undefined.
constexpr std::uint64_t bitOf(int index) { return std::uint64_t{1} << (index & 63); }

// Fixed pseudo-random keys, so a position hashes the same in every run.
constexpr std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Stone numbers stay below 8, so each square and stone pair feeds mixed() a different number:
// square 3 with stone 2 gives 26, square 2 with stone 5 gives 21.
std::uint64_t stoneKey(int index, int stone)
{
    return mixed(static_cast<std::uint64_t>(index * 8 + stone));
}

using PathTable = std::array<std::array<std::array<JumpPath, 8>, kHighestStone + 1>, kSquareCount>;

// The paths come from the jump rule itself: the squares it asks about are
// the jumped squares, and its landing square is the target.
PathTable makePathTable()
{
    PathTable table{};
    for (int from = 0; from < kSquareCount; ++from) {
        for (int length = 1; length <= kHighestStone; ++length) {
            for (std::size_t d = 0; d < kJumpDirections.size(); ++d) {
                const Square origin = squareAt(from);
                // A stone jumps as many squares as its number and lands on the next one: a 3
                // passes three squares and lands on the fourth.
                const Square target = stepFrom(origin, kJumpDirections[d], length + 1);
                // A skipped entry keeps its default target, which makeOpenTable recognises as
                // below zero.
                if (!isSquare(target))
                    continue;
                JumpPath& path = table[static_cast<std::size_t>(from)][static_cast<std::size_t>(length)][d];
                path.target = squareIndex(target);
                // Answering true for each square, as if a stone stood there, keeps the rule asking
                // until the whole path is recorded. The squares are stored in the order asked,
                // with path.length as the next free place.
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

const PathTable& pathTable()
{
    // Built on the first call and then shared; the language makes this initialisation happen once
    // even when threads arrive together.
    static const PathTable table = makePathTable();
    return table;
}

// For each square and stone number, only the directions whose landing square
// is on the field, packed tight: this is what the search walks most.
struct OpenPaths {
    // One jump that stays on the field. The direction is stored because packing loses it as an
    // index, and play needs it to find the full path again.
    struct Open {
        SquareSet jumped;
        SquareSet landing; // the target alone
        std::array<std::uint8_t, kHighestStone> squares{}; // the jumped ones
        std::uint8_t target = 0;
        std::uint8_t direction = 0;
    };
    std::array<Open, 8> paths{};
    // Only the first count entries of paths are filled; those after them are blank.
    int count = 0;
};
using OpenTable = std::array<std::array<OpenPaths, kHighestStone + 1>, kSquareCount>;

OpenTable makeOpenTable()
{
    OpenTable open{};
    for (std::size_t from = 0; from < open.size(); ++from) {
        for (std::size_t length = 1; length <= kHighestStone; ++length) {
            OpenPaths& o = open[from][length];
            for (std::size_t d = 0; d < 8; ++d) {
                const JumpPath& path = pathTable()[from][length][d];
                // Off-field landings are dropped here, so legalJumps needs no bounds test of its
                // own.
                if (path.target < 0)
                    continue;
                OpenPaths::Open& next = o.paths[static_cast<std::size_t>(o.count++)];
                next.jumped = path.jumped;
                next.landing.add(path.target);
                next.squares = path.squares;
                next.target = static_cast<std::uint8_t>(path.target);
                next.direction = static_cast<std::uint8_t>(d);
            }
        }
    }
    return open;
}

const OpenTable& openTable()
{
    static const OpenTable table = makeOpenTable();
    return table;
}

} // namespace

void SquareSet::add(int index)
{
    (index < 64 ? low : high) |= bitOf(index);
}

void SquareSet::remove(int index)
{
    (index < 64 ? low : high) &= ~bitOf(index);
}

bool SquareSet::has(int index) const
{
    return ((index < 64 ? low : high) & bitOf(index)) != 0;
}

// The arguments index the table unchecked: from must be a square's index and direction one of the
// eight. The reference stays valid for the whole run.
const JumpPath& jumpPath(int from, int jumpLength, int direction)
{
    return pathTable()[static_cast<std::size_t>(from)][static_cast<std::size_t>(jumpLength)]
                      [static_cast<std::size_t>(direction)];
}

Board Board::starting()
{
    std::array<std::uint8_t, kSquareCount> stones{};
    for (int i = 0; i < kSquareCount; ++i)
        stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(startingStone(squareAt(i)));
    return fromStones(stones);
}

// Builds the board through put, so hash and counts match the stones from the start. Zero means an
// empty square and adds nothing to the hash; a number above 5 is refused, as it would index past
// the path tables.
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

// The square must be empty. Putting a stone on top of another would leave the old one's key in the
// hash and its number in the counts.
void Board::put(int index, int stone)
{
    stones_[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(stone);
    occupied_.add(index);
    hash_ ^= stoneKey(index, stone);
    ++stoneCount_;
    ++numberCounts_[static_cast<std::size_t>(stone)];
}

// The square must hold a stone. Its number is needed for the hash and the count, so the square is
// zeroed only after both; XOR with the same key that put used cancels it.
void Board::take(int index)
{
    hash_ ^= stoneKey(index, stone(index));
    --numberCounts_[static_cast<std::size_t>(stone(index))];
    stones_[static_cast<std::size_t>(index)] = 0;
    occupied_.remove(index);
    --stoneCount_;
}

// Refills the list from scratch. Jumps come in ascending order of origin square and, within one
// square, of direction.
void Board::legalJumps(JumpList& out) const
{
    out.size = 0;
    const OpenTable& open = openTable();
    const auto visit = [&](int from) {
        const int length = stones_[static_cast<std::size_t>(from)];
        const OpenPaths& paths = open[static_cast<std::size_t>(from)][static_cast<std::size_t>(length)];
        for (int i = 0; i < paths.count; ++i) {
            const OpenPaths::Open& path = paths.paths[static_cast<std::size_t>(i)];
            // A jump is legal when its landing square is empty and each square on its path holds a
            // stone. Two set tests settle that before any points are added up.
            if (occupied_.meets(path.landing) || !occupied_.contains(path.jumped))
                continue;
            int points = 0;
            // At most five stones of at most 5 points each, so the sum is 25 or less and fits the
            // byte it is stored in.
            for (int k = 0; k < length; ++k)
                points += stones_[path.squares[static_cast<std::size_t>(k)]];
            out.jumps[static_cast<std::size_t>(out.size++)] = {static_cast<std::uint8_t>(from), path.target,
                                                               static_cast<std::uint8_t>(points), path.direction};
        }
    };
    // bits & (bits - 1) clears the lowest set bit: 1100 becomes 1000, so squares 2 and 3 are
    // visited in turn and empty ones cost nothing.
    for (std::uint64_t bits = occupied_.low; bits != 0; bits &= bits - 1)
        visit(std::countr_zero(bits));
    for (std::uint64_t bits = occupied_.high; bits != 0; bits &= bits - 1)
        visit(64 + std::countr_zero(bits));
}

// Gives the hash that play would leave, without touching the board. XOR removes the moving stone's
// key at its origin, adds it at the target and removes the key of each jumped stone. The jump must
// be legal on this board, as the path is looked up by the stone now on its origin.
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
    // Read before anything is taken, because take zeroes the origin and the number is still needed
    // for put.
    const int stone = this->stone(jump.from);
    const JumpPath& path = jumpPath(jump.from, stone, jump.direction);
    for (int k = 0; k < path.length; ++k)
        take(path.squares[static_cast<std::size_t>(k)]);
    take(jump.from);
    put(jump.to, stone);
}

} // namespace brammelot
