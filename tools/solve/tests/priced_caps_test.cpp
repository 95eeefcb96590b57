#include "exhaustive.h"
#include "jump_caps.h"
#include "priced_caps.h"
#include "random_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

namespace brammelot::solve {
namespace {

// A random field, or the start after a few random jumps.
Board someBoard(std::mt19937& rng, bool played)
{
    return played ? testing::afterRandomPlay(rng) : Board::fromStones(testing::randomStones(rng));
}

// The caps by trying every jump any stone could make at a later time, every
// stone it takes either the anchor's own or a landed one: the reference the
// windows and their shortcuts are checked against.
std::array<int, PricedCaps::kMostLandings + 1> capsTriedInFull(const Board& anchor, const PricedCaps::Prices& prices)
{
    const auto reach = reachOf(anchor);
    const auto lattices = latticesOf(anchor);
    constexpr int kScale = PricedCaps::kScale;
    std::array<int, PricedCaps::kMostLandings + 1> caps{};
    const auto offer = [&caps](int points, int landings) {
        for (int l = landings; l <= PricedCaps::kMostLandings; ++l)
            caps[static_cast<std::size_t>(l)] = std::max(caps[static_cast<std::size_t>(l)], points);
    };
    for (int from = 0; from < kSquareCount; ++from) {
        for (int number = 1; number <= kHighestStone; ++number) {
            for (int d = 0; d < 8; ++d) {
                const JumpPath& path = jumpPath(from, number, d);
                if (path.target < 0)
                    continue;
                for (unsigned landed = 0; landed < 1U << path.length; ++landed) {
                    int points = 0;
                    for (int k = 0; k < path.length; ++k) {
                        const int q = path.squares[static_cast<std::size_t>(k)];
                        points += landed >> k & 1U ? reach[static_cast<std::size_t>(q)] * kScale
                                                   : anchor.stone(q) * kScale - (anchor.stone(q) ? prices[static_cast<std::size_t>(q)] : 0);
                    }
                    const int landings = std::popcount(landed);
                    if (anchor.stone(from) == number)
                        offer(points - prices[static_cast<std::size_t>(from)], landings);
                    if (lattices[static_cast<std::size_t>(number)].has(from))
                        offer(points, landings + 1);
                }
            }
        }
    }
    return caps;
}

// No cap falls below what some jump scores less its prices, on fields sparse
// and crowded, for prices chosen and for any, and for caps worked out again
// down a line from what they inherit.
TEST(PricedCaps, NoCapBelowAnyJumpTriedInFull)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Board board = someBoard(rng, seed % 2 == 0);
        PricedCaps::Prices prices{};
        for (auto& price : prices)
            price = static_cast<std::uint16_t>(rng() % 3 == 0 ? rng() % (3 * PricedCaps::kScale) : 0);
        const PricedCaps chosen(board, 4);
        const PricedCaps given(board, prices);
        PricedCaps::Prices chosenPrices{};
        for (int q = 0; q < kSquareCount; ++q)
            chosenPrices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(chosen.price(q));
        const auto forChosen = capsTriedInFull(board, chosenPrices);
        const auto forGiven = capsTriedInFull(board, prices);
        for (int l = 0; l <= PricedCaps::kMostLandings; ++l) {
            ASSERT_GE(chosen.scaledCap(l), forChosen[static_cast<std::size_t>(l)]) << l << " landings";
            ASSERT_GE(given.scaledCap(l), forGiven[static_cast<std::size_t>(l)]) << l << " landings";
        }
        // Two jumps on, worked out again from what the given caps leave.
        PricedCapsBound bound(given, {}, 3);
        for (int move = 0; move < 2; ++move) {
            const auto jump = testing::randomJump(board, rng);
            if (!jump)
                break;
            bound = bound.after(board, *jump);
            board.play(*jump);
        }
        const PricedCaps again(board, bound);
        PricedCaps::Prices againPrices{};
        for (int q = 0; q < kSquareCount; ++q)
            againPrices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(again.price(q));
        const auto forAgain = capsTriedInFull(board, againPrices);
        for (int l = 0; l <= PricedCaps::kMostLandings; ++l)
            ASSERT_GE(again.scaledCap(l), forAgain[static_cast<std::size_t>(l)]) << l << " landings, again";
    }
}

// Whatever prices the descent settles on, the bound holds for every line from
// the anchor, and for every line after each first jump, which is how the
// search asks it.
TEST(PricedCaps, NeverBelowTheBestLineFromTheAnchor)
{
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board board = someBoard(rng, seed % 2 == 0);
        for (int moves = 2; moves <= 3; ++moves) {
            const PricedCaps caps(board, moves);
            const PricedCapsBound here(caps, {}, moves);
            ASSERT_GE(here.here(), exhaustiveBest(board, moves)) << moves << " moves";
            JumpList jumps;
            board.legalJumps(jumps);
            for (const BoardJump& jump : jumps) {
                Board next = board;
                next.play(jump);
                const int after = exhaustiveBest(next, moves - 1);
                ASSERT_GE(here.afterJump(board, jump, 0), after) << moves << " moves";
                ASSERT_GE(here.afterAnyJump(), after) << moves << " moves";
            }
        }
    }
}

// The bound holds for any prices at all, not just the ones the descent picks:
// cheap, dear past a stone's own number, or on a few stones only, and after
// jumps that took or moved priced stones.
TEST(PricedCaps, HoldsForAnyPrices)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board anchor = someBoard(rng, seed % 2 == 0);
        PricedCaps::Prices prices{};
        const unsigned dearest = 1U + seed % 3 * 4U * PricedCaps::kScale;
        for (auto& price : prices)
            price = static_cast<std::uint16_t>(rng() % 3 == 0 ? 0 : rng() % dearest);
        const PricedCaps caps(anchor, prices);
        for (int moves = 1; moves <= 3; ++moves)
            ASSERT_GE(PricedCapsBound(caps, {}, moves).here(), exhaustiveBest(anchor, moves)) << moves << " moves";
        Board board = anchor;
        PricedCapsBound bound(caps, {}, 4);
        for (int move = 1; move <= 2; ++move) {
            const auto jump = testing::randomJump(board, rng);
            if (!jump)
                break;
            bound = bound.after(board, *jump);
            board.play(*jump);
            ASSERT_GE(bound.here(), exhaustiveBest(board, 4 - move)) << "after " << move << " jumps";
        }
    }
}

// Down a line, the prices left are those of the anchor's stones that have
// neither been taken nor moved: a stone that lands and moves on again, or is
// taken where another stood, has nothing left to pay.
TEST(PricedCaps, PricesLeftAreThoseOfTheStonesStillStanding)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Board board = Board::starting();
        PricedCaps::Prices prices{};
        for (auto& price : prices)
            price = static_cast<std::uint16_t>(1 + rng() % 50);
        const PricedCaps caps(board, prices);
        PricedCapsBound bound(caps, {}, 10);
        SquareSet standing = board.occupiedSquares(); // the anchor's stones not yet moved or taken
        for (int move = 1; move <= 9; ++move) {
            const auto jump = testing::randomJump(board, rng);
            if (!jump)
                break;
            bound = bound.after(board, *jump);
            standing -= jumpPath(jump->from, board.stone(jump->from), jump->direction).jumped;
            standing.remove(jump->from);
            board.play(*jump);
            int left = 0;
            standing.forEach([&](int q) { left += caps.price(q); });
            ASSERT_EQ(bound.pricesLeft(), left) << "after " << move << " jumps";
        }
    }
}

// Priced at their own numbers, the anchor's stones can score no more than
// they add up to: here one jump takes 15 of the 18 on the field.
TEST(PricedCaps, StonesPricedAtTheirNumbersBoundByTheirSum)
{
    std::array<std::uint8_t, kSquareCount> stones{};
    for (const auto& [col, number] : {std::pair{1, 3}, {2, 5}, {3, 5}, {4, 5}})
        stones[static_cast<std::size_t>(squareIndex({col, 5}))] = static_cast<std::uint8_t>(number);
    const Board board = Board::fromStones(stones);
    PricedCaps::Prices prices{};
    board.occupiedSquares().forEach(
        [&](int q) { prices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(board.stone(q) * PricedCaps::kScale); });
    const PricedCaps caps(board, prices);
    const int one = PricedCapsBound(caps, {}, 1).here();
    EXPECT_GE(one, exhaustiveBest(board, 1));
    EXPECT_EQ(exhaustiveBest(board, 1), 15);
    EXPECT_LE(one, 18);
}

// Inherited down a line, with the prices of the stones that left where they
// stood taken off, the bound still holds where the line has led, and so do
// the caps worked out there again from what they inherit.
TEST(PricedCaps, InheritedDownALineStillHold)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const Board anchor = seed % 3 ? Board::starting() : Board::fromStones(testing::randomStones(rng));
        std::vector<BoardJump> line;
        for (Board board = anchor; line.size() < 5;) {
            const auto jump = testing::randomJump(board, rng);
            if (!jump)
                break;
            line.push_back(*jump);
            board.play(*jump);
        }
        // Two moves left at the end of each part of the line.
        for (std::size_t walked = 1; walked <= line.size(); ++walked) {
            const int moves = static_cast<int>(walked) + 2;
            const PricedCaps caps(anchor, moves);
            PricedCapsBound bound(caps, {}, moves);
            Board board = anchor;
            for (std::size_t i = 0; i < walked; ++i) {
                bound = bound.after(board, line[i]);
                board.play(line[i]);
            }
            ASSERT_GE(bound.here(), exhaustiveBest(board, 2)) << "after " << walked << " jumps";
            // Worked out again where the line has led, with what it inherits.
            const PricedCaps again(board, bound);
            ASSERT_GE(PricedCapsBound(again, {}, 2).here(), exhaustiveBest(board, 2)) << "again after " << walked;
        }
    }
}

// Worked out again after a jump that takes stones of the highest numbers,
// the caps lose what only those stones' lattices could bring: on a field
// whose every window is weighed, they are what trying every jump gives on
// the field as it now stands, no more.
TEST(PricedCaps, AgainOnlyWhatTheStonesLeftCanReach)
{
    std::array<std::uint8_t, kSquareCount> stones{};
    const auto put = [&stones](int col, int row, int number) {
        stones[static_cast<std::size_t>(squareIndex({col, row}))] = static_cast<std::uint8_t>(number);
    };
    // The 4 on A5 takes B5 to E5; the 5 on I1 and the 3 on B2 stay.
    for (const auto& [col, number] : {std::pair{1, 4}, {2, 5}, {3, 4}, {4, 4}, {5, 4}})
        put(col, 5, number);
    put(9, 1, 5);
    put(2, 2, 3);
    const Board anchor = Board::fromStones(stones);
    PricedCaps::Prices prices{};
    anchor.occupiedSquares().forEach([&](int q) { prices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(anchor.stone(q) * 5); });
    const PricedCaps caps(anchor, prices);
    const auto atAnchor = capsTriedInFull(anchor, prices);
    for (int l = 0; l <= PricedCaps::kMostLandings; ++l)
        ASSERT_EQ(caps.scaledCap(l), atAnchor[static_cast<std::size_t>(l)]) << l << " landings: a window left out";

    JumpList jumps;
    anchor.legalJumps(jumps);
    const auto across = std::find_if(jumps.begin(), jumps.end(), [](const BoardJump& jump) {
        return jump.from == squareIndex({1, 5}) && jump.to == squareIndex({6, 5});
    });
    ASSERT_NE(across, jumps.end());
    Board board = anchor;
    const PricedCapsBound bound = PricedCapsBound(caps, {}, 3).after(board, *across);
    board.play(*across);
    const PricedCaps again(board, bound);
    PricedCaps::Prices againPrices{};
    for (int q = 0; q < kSquareCount; ++q)
        againPrices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(again.price(q));
    const auto now = capsTriedInFull(board, againPrices);
    for (int l = 0; l <= PricedCaps::kMostLandings; ++l)
        EXPECT_EQ(again.scaledCap(l), now[static_cast<std::size_t>(l)]) << l << " landings";
    EXPECT_LT(again.scaledCap(1), atAnchor[1]);
}

// The prices are worth their cost: from the start, where every jump wants
// the same few stones, the priced bound on nine moves after the first jump
// lies well below the unpriced one.
TEST(PricedCaps, ChargeEachStoneOnceFromTheStart)
{
    const Board start = Board::starting();
    const PricedCaps pricedCaps(start, 10);
    const JumpCaps plainCaps(start);
    const PricedCapsBound priced(pricedCaps, {}, 10);
    const JumpCapsBound plain(plainCaps, {}, 10);
    EXPECT_LT(priced.afterAnyJump(), plain.afterAnyJump());
}

} // namespace
} // namespace brammelot::solve
