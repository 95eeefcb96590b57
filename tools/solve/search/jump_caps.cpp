#include "jump_caps.h"

#include <algorithm>
#include <bit>
#include <cassert>

// Why a jump made at any time after the anchor scores at most cap(u), where u
// is the number of landed stones among the stones it takes and the one that
// jumps (a stone is landed once it has jumped since the anchor):
// - A stone numbered v jumps exactly v + 1 squares along a row, column or
//   diagonal, so each of its coordinates changes by 0 or v + 1 a jump: it
//   stays on the lattice of squares congruent to its square modulo v + 1.
//   Stones are never added, so a landed stone on q is numbered at most
//   reach(q), the highest number whose stones' lattices at the anchor hold q.
// - A stone that has not jumped still stands where it stood at the anchor,
//   with the number it had there.
// - So a jump by a stone numbered w from s over q1..qw scores at most the
//   anchor's numbers on q1..qw plus, for each landed stone taken, the gain
//   reach(q) - anchor(q) of its square: at most the u largest gains. Its
//   stone is either the anchor's w on s (u counts nothing for it), or a landed
//   w, which needs s on a w's lattice (and counts one). cap(l) is the largest
//   such sum over every way a stone may jump with at most l landed stones.
// Why `bound` holds for a line of k jumps that starts with P landed stones
// on the field: each jump uses up the landed stones it counts (taken, or
// moved on) and lands exactly one, so before jump j there are at most
// P + j - 1 - (those used so far). The k jumps use at most P + k - 1 in all,
// and since the envelope E of cap is concave and never falls, their points
// are at most sum cap(u_j) <= k * E((P + k - 1) / k).

namespace brammelot::solve {
namespace {

// The squares on the lattice of a stone numbered n on a square, by square and n.
using Lattices = std::array<std::array<SquareSet, kHighestStone + 1>, kSquareCount>;

constexpr Lattices makeLattices()
{
    Lattices table{};
    for (int from = 0; from < kSquareCount; ++from) {
        const Square origin = squareAt(from);
        for (int number = 1; number <= kHighestStone; ++number) {
            const int step = number + 1;
            SquareSet& lattice = table[static_cast<std::size_t>(from)][static_cast<std::size_t>(number)];
            lattice = SquareSet{};
            for (int row = (origin.row - kFirstSquare) % step + kFirstSquare; row <= kLastSquare; row += step) {
                for (int col = (origin.col - kFirstSquare) % step + kFirstSquare; col <= kLastSquare; col += step)
                    lattice.add(squareIndex({col, row}));
            }
        }
    }
    return table;
}

constexpr Lattices kLattices = makeLattices();

} // namespace

SquareSet latticeOf(const Board& anchor, int number)
{
    SquareSet lattice;
    anchor.squaresNumbered(number).forEach(
        [&](int from) { lattice |= kLattices[static_cast<std::size_t>(from)][static_cast<std::size_t>(number)]; });
    return lattice;
}

std::array<SquareSet, kHighestStone + 1> latticesOf(const Board& anchor)
{
    std::array<SquareSet, kHighestStone + 1> lattices{};
    for (int number = 1; number <= kHighestStone; ++number)
        lattices[static_cast<std::size_t>(number)] = latticeOf(anchor, number);
    return lattices;
}

namespace {

// Highest numbers first, so each square is written once.
std::array<std::uint8_t, kSquareCount> reachFrom(const std::array<SquareSet, kHighestStone + 1>& lattices)
{
    std::array<std::uint8_t, kSquareCount> reach{};
    SquareSet reached;
    for (int number = kHighestStone; number >= 1; --number) {
        const SquareSet& lattice = lattices[static_cast<std::size_t>(number)];
        (lattice - reached).forEach([&](int q) { reach[static_cast<std::size_t>(q)] = static_cast<std::uint8_t>(number); });
        reached |= lattice;
    }
    return reach;
}

// The directions in which a stone numbered n on a square has a landing
// square on the field, as bits, by square and n.
using Directions = std::array<std::array<std::uint8_t, kHighestStone + 1>, kSquareCount>;

constexpr Directions makeDirections()
{
    Directions table{};
    for (int from = 0; from < kSquareCount; ++from) {
        for (int number = 1; number <= kHighestStone; ++number) {
            std::uint8_t& bits = table[static_cast<std::size_t>(from)][static_cast<std::size_t>(number)];
            bits = 0;
            for (int d = 0; d < 8; ++d) {
                if (detail::kJumpPaths[static_cast<std::size_t>(from)][static_cast<std::size_t>(number)]
                                      [static_cast<std::size_t>(d)].target >= 0)
                    bits = static_cast<std::uint8_t>(bits | 1U << d);
            }
        }
    }
    return table;
}

constexpr Directions kOnField = makeDirections();

} // namespace

std::array<std::uint8_t, kSquareCount> reachOf(const Board& anchor)
{
    return reachFrom(latticesOf(anchor));
}

std::array<std::uint8_t, kSquareCount> reachOf(const std::array<SquareSet, kHighestStone + 1>& lattices)
{
    return reachFrom(lattices);
}

JumpCaps::JumpCaps(const Board& anchor)
{
    const auto lattices = latticesOf(anchor);
    const auto reach = reachFrom(lattices);
    // What a window scores at most, every stone taken a landed one where that
    // gains: most windows fall below the caps on this alone, so it is summed
    // here, without a call, and only the rest are weighed in full.
    std::array<std::uint8_t, kSquareCount> most{};
    for (int q = 0; q < kSquareCount; ++q)
        most[static_cast<std::size_t>(q)] = std::max(static_cast<std::uint8_t>(anchor.stone(q)), reach[static_cast<std::size_t>(q)]);
    const auto weigh = [&](int from, int number, int cost) {
        for (unsigned ways = kOnField[static_cast<std::size_t>(from)][static_cast<std::size_t>(number)]; ways != 0;
             ways &= ways - 1) {
            const JumpPath& path = jumpPath(from, number, std::countr_zero(ways));
            int upTo = 0;
            for (int k = 0; k < path.length; ++k)
                upTo += most[path.squares[static_cast<std::size_t>(k)]];
            if (upTo > caps_[static_cast<std::size_t>(cost)])
                addWindow(path, cost, anchor, reach);
        }
    };
    // A jump takes as many stones as its stone's number, each numbered five at
    // most, so low numbers seldom beat what the high ones already score.
    for (int number = kHighestStone; number >= 1; --number) {
        if (kHighestStone * number <= caps_[0])
            break;
        anchor.squaresNumbered(number).forEach([&](int from) { weigh(from, number, 0); });
    }
    for (int number = kHighestStone; number >= 1; --number) {
        if (kHighestStone * number <= caps_[1])
            break;
        const SquareSet squares = lattices[static_cast<std::size_t>(number)] - anchor.squaresNumbered(number);
        squares.forEach([&](int from) { weigh(from, number, 1); });
    }
    makeEnvelope();
}

void JumpCaps::addWindow(const JumpPath& path, int cost, const Board& anchor,
                         const std::array<std::uint8_t, kSquareCount>& reach)
{
    assert(path.target >= 0);
    int points = 0;
    for (int k = 0; k < path.length; ++k)
        points += anchor.stone(path.squares[static_cast<std::size_t>(k)]);
    std::array<int, kHighestStone> gains{};
    for (int k = 0; k < path.length; ++k) {
        const int q = path.squares[static_cast<std::size_t>(k)];
        // Largest first, by insertion: there are five at most.
        int gain = std::max(0, reach[static_cast<std::size_t>(q)] - anchor.stone(q));
        for (int i = 0; i < k; ++i) {
            if (gain > gains[static_cast<std::size_t>(i)])
                std::swap(gain, gains[static_cast<std::size_t>(i)]);
        }
        gains[static_cast<std::size_t>(k)] = gain;
    }
    for (int landings = cost; landings <= kMostLandings; ++landings) {
        if (landings > cost && landings - cost <= path.length)
            points += gains[static_cast<std::size_t>(landings - cost - 1)];
        caps_[static_cast<std::size_t>(landings)] = std::max(caps_[static_cast<std::size_t>(landings)], points);
    }
}

void JumpCaps::makeEnvelope()
{
    // The corners of the upper hull, left to right.
    std::array<int, kMostLandings + 1> corners{};
    int count = 0;
    const auto above = [this](int a, int b, int c) { // is b on or below the chord from a to c?
        return (caps_[static_cast<std::size_t>(b)] - caps_[static_cast<std::size_t>(a)]) * (c - a)
               <= (caps_[static_cast<std::size_t>(c)] - caps_[static_cast<std::size_t>(a)]) * (b - a);
    };
    for (int l = 0; l <= kMostLandings; ++l) {
        while (count >= 2 && above(corners[static_cast<std::size_t>(count - 2)],
                                   corners[static_cast<std::size_t>(count - 1)], l))
            --count;
        corners[static_cast<std::size_t>(count++)] = l;
    }
    for (int i = 0; i + 1 < count; ++i) {
        for (int l = corners[static_cast<std::size_t>(i)]; l < corners[static_cast<std::size_t>(i + 1)]; ++l)
            envelope_[static_cast<std::size_t>(l)] = {static_cast<std::uint8_t>(corners[static_cast<std::size_t>(i)]),
                                                      static_cast<std::uint8_t>(corners[static_cast<std::size_t>(i + 1)])};
    }
}

int JumpCaps::cap(int landings) const
{
    assert(landings >= 0);
    return caps_[static_cast<std::size_t>(std::clamp(landings, 0, kMostLandings))];
}

int JumpCaps::bound(int landed, int moves) const
{
    assert(landed >= 0);
    if (moves <= 0)
        return 0;
    if (moves == 1)
        return cap(landed);
    const int budget = landed + moves - 1;
    const int whole = budget / moves;
    if (whole >= kMostLandings)
        return moves * caps_[kMostLandings];
    const auto [a, b] = envelope_[static_cast<std::size_t>(whole)];
    assert(a <= whole && whole < b);
    const int rise = caps_[b] - caps_[a];
    return moves * caps_[a] + rise * (budget - moves * a) / (b - a);
}

SquareSet landedAfter(const SquareSet& landed, const Board& board, const BoardJump& jump)
{
    const SquareSet& jumped = jumpPath(jump.from, board.stone(jump.from), jump.direction).jumped;
    SquareSet after = landed - jumped;
    after.remove(jump.from);
    after.add(jump.to);
    return after;
}

} // namespace brammelot::solve
