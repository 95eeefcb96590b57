#include "priced_caps.h"

#include "jump_caps.h"

#include <algorithm>
#include <cassert>

// Why bound holds, whatever the prices (any prices y >= 0 will do):
// - As for the plain caps (jump_caps.cpp), each later jump either takes a
//   stone of the anchor from where it stood (its number) or a landed stone
//   (at most reach of its square, one landing), and its stone is either the
//   anchor's stone on its square (no landing) or a landed one (one landing).
// - A stone of the anchor leaves where it stood once only: taken, or moved
//   on. Let the jump that does so pay the stone's price. Then the prices the
//   jumps of a line pay add up to no more than those of the stones still
//   standing where they stood, pricesLeft.
// - So the points of a line are at most the sum over its jumps of (points
//   less the prices paid), plus pricesLeft. caps_[l] is the most any jump
//   with at most l landed stones scores less its prices, so the concave
//   envelope argument of the plain caps gives the rest.
// The prices only decide how tight that is. They are chosen by a few steps
// of subgradient descent on the bound of the anchor's children: a stone the
// best jumps all want grows dearer, a stone none of them takes grows cheaper.
// The steps run in floating point; the caps are then worked out exactly, in
// whole units of 1 / kScale points, for the prices rounded down.
// Worked out again further down a line, the caps keep the anchor's windows
// and reach: a stone numbered w only ever stands on the squares of the
// anchor's w lattice, and no square can hold more than its reach there, so
// every jump from the new anchor is among those windows, or scores at most
// what the windows left out could. Where a number has lost stones since, its
// lattice is that of the stones left, as from a new anchor: the reach falls
// with it, and a window from a square no longer on its number's lattice is
// one no stone can jump. The windows' `most` and the rest stay as they were,
// above what they are now, which only orders and cuts short the weighing.

namespace brammelot::solve {
namespace {

// Steps of the prices' descent: measured in tools/solve/bench/README.md.
constexpr int kDescentSteps = 20;

using Window = PricedCaps::Window;

// Room for every stone on every square going every way.
struct EveryWindow {
    std::array<Window, kSquareCount * kHighestStone * 8> windows;
    std::size_t count = 0;
};

// Every jump a stone might make at some later time: a stone numbered w can
// only ever stand on its lattice.
void everyWindow(const Board& anchor, const std::array<SquareSet, kHighestStone + 1>& lattices,
                 const std::array<std::uint8_t, kSquareCount>& reach, EveryWindow& every)
{
    std::array<std::uint8_t, kSquareCount> most{};
    for (int q = 0; q < kSquareCount; ++q)
        most[static_cast<std::size_t>(q)] = std::max(static_cast<std::uint8_t>(anchor.stone(q)), reach[static_cast<std::size_t>(q)]);
    for (int number = 1; number <= kHighestStone; ++number) {
        lattices[static_cast<std::size_t>(number)].forEach([&](int from) {
            for (int d = 0; d < 8; ++d) {
                const JumpPath& path = jumpPath(from, number, d);
                if (path.target < 0)
                    continue;
                int upTo = 0;
                for (int k = 0; k < path.length; ++k)
                    upTo += most[path.squares[static_cast<std::size_t>(k)]];
                every.windows[every.count++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(number),
                                                static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(upTo)};
            }
        });
    }
}

// The best a window scores less prices, by landings, and which stones of the
// anchor it pays for; Value is float while prices are sought, int after.
template <class Value>
struct Scored {
    std::array<Value, PricedCaps::kMostLandings + 1> value;
    std::array<SquareSet, PricedCaps::kMostLandings + 1> paid;
};

// What every square of the anchor is worth to a jump, less its price: its
// own stone (taken, and paid for), and at most with a landed stone there.
template <class Value>
struct Weighing {
    const Board& anchor;
    std::array<Value, kSquareCount> own;
    std::array<Value, kSquareCount> most;
    const std::array<Value, kSquareCount>& prices;
    Value scale;

    Weighing(const Board& board, const std::array<std::uint8_t, kSquareCount>& reach,
             const std::array<Value, kSquareCount>& squarePrices, Value pointScale)
        : anchor(board), prices(squarePrices), scale(pointScale)
    {
        for (std::size_t q = 0; q < own.size(); ++q) {
            own[q] = static_cast<Value>(board.stone(static_cast<int>(q))) * scale - prices[q];
            most[q] = std::max(own[q], static_cast<Value>(reach[q]) * scale);
        }
    }
};

// Raises `best` to what `window` scores less prices, by landings: with the
// anchor's stone on its square jumping (no landing, pays for it), and with a
// landed one (one landing). `paid` is kept only where asked for.
template <class Value, bool kPaid>
void weigh(const Weighing<Value>& at, const Window& window, Scored<Value>& best)
{
    const JumpPath& path = jumpPath(window.from, window.number, window.direction);
    const bool ownStone = at.anchor.stone(window.from) == window.number;
    Value top = 0; // every stone taken at its best
    for (int k = 0; k < path.length; ++k)
        top += at.most[path.squares[static_cast<std::size_t>(k)]];
    if (top <= best.value[1] && (!ownStone || top - at.prices[window.from] <= best.value[0]))
        return; // the caps only grow with landings: nothing here can raise one
    Value base = 0;
    std::array<Value, kHighestStone> gains{};
    std::array<std::uint8_t, kHighestStone> gainAt{};
    for (int k = 0; k < path.length; ++k) {
        const std::uint8_t q = path.squares[static_cast<std::size_t>(k)];
        base += at.own[q];
        Value gain = at.most[q] - at.own[q];
        std::uint8_t square = q;
        for (int i = 0; i < k; ++i) { // largest first, five at most
            if (gain > gains[static_cast<std::size_t>(i)]) {
                std::swap(gain, gains[static_cast<std::size_t>(i)]);
                std::swap(square, gainAt[static_cast<std::size_t>(i)]);
            }
        }
        gains[static_cast<std::size_t>(k)] = gain;
        gainAt[static_cast<std::size_t>(k)] = square;
    }
    const auto raise = [&](Value points, SquareSet paid, int cost) {
        for (int landings = cost; landings <= PricedCaps::kMostLandings; ++landings) {
            const int used = landings - cost;
            if (used > 0 && used <= path.length) {
                points += gains[static_cast<std::size_t>(used - 1)];
                if constexpr (kPaid)
                    paid.remove(gainAt[static_cast<std::size_t>(used - 1)]);
            }
            if (points > best.value[static_cast<std::size_t>(landings)]) {
                best.value[static_cast<std::size_t>(landings)] = points;
                if constexpr (kPaid)
                    best.paid[static_cast<std::size_t>(landings)] = paid;
            }
        }
    };
    const SquareSet taken = kPaid ? path.jumped & at.anchor.occupiedSquares() : SquareSet{};
    raise(base, taken, 1);
    if (ownStone) {
        SquareSet paid = taken;
        if constexpr (kPaid)
            paid.add(window.from);
        raise(base - at.prices[window.from], paid, 0);
    }
}

template <class Value, bool kPaid>
Scored<Value> weighAll(const Weighing<Value>& at, const Window* windows, int count, int rest)
{
    Scored<Value> best{};
    best.value.fill(static_cast<Value>(rest) * at.scale);
    for (int i = 0; i < count; ++i) {
        // Best first: no window scores more than its most, and the least cap only grows.
        if (static_cast<Value>(windows[i].most) * at.scale <= best.value[0])
            break;
        weigh<Value, kPaid>(at, windows[i], best);
    }
    return best;
}

// The corners of the least concave function above `caps`, left to right.
template <class Value>
struct Hull {
    std::array<int, PricedCaps::kMostLandings + 1> corners{};
    int count = 0;

    explicit Hull(const std::array<Value, PricedCaps::kMostLandings + 1>& caps)
    {
        for (int l = 0; l <= PricedCaps::kMostLandings; ++l) {
            while (count >= 2) {
                const int p = corners[static_cast<std::size_t>(count - 2)];
                const int c = corners[static_cast<std::size_t>(count - 1)];
                // c stays a corner only if it stands above the chord from p to l
                if ((caps[static_cast<std::size_t>(c)] - caps[static_cast<std::size_t>(p)]) * static_cast<Value>(l - p)
                    > (caps[static_cast<std::size_t>(l)] - caps[static_cast<std::size_t>(p)]) * static_cast<Value>(c - p))
                    break;
                --count;
            }
            corners[static_cast<std::size_t>(count++)] = l;
        }
    }

    // The last corner at or left of `at` and the first right of it (the same if none is).
    [[nodiscard]] std::array<int, 2> around(int at) const
    {
        int i = 0;
        while (i + 1 < count && corners[static_cast<std::size_t>(i + 1)] <= at)
            ++i;
        const int a = corners[static_cast<std::size_t>(i)];
        return {a, i + 1 < count ? corners[static_cast<std::size_t>(i + 1)] : a};
    }
};

// Prices that make the bound on the anchor's children low: `children` jumps,
// one landed stone to start, so one landing a jump on the whole.
PricedCaps::Prices descend(const Board& anchor, const std::array<std::uint8_t, kSquareCount>& reach,
                           const Window* windows, int count, int rest, int children)
{
    constexpr int landings = 1;
    std::array<float, kSquareCount> prices{};
    std::array<float, kSquareCount> bestPrices{};
    float bestBound = 1e9F;
    for (int step = 0; step <= kDescentSteps; ++step) {
        const Scored<float> best = weighAll<float, true>(Weighing<float>(anchor, reach, prices, 1.0F), windows, count, rest);
        const auto corners = Hull<float>(best.value).around(landings);
        const int a = corners[0]; // plain names: clang 14 cannot capture bindings
        const int b = corners[1];
        const float share = a == b ? 1.0F : static_cast<float>(b - landings) / static_cast<float>(b - a);
        float total = 0;
        for (float price : prices)
            total += price;
        const float value = best.value[static_cast<std::size_t>(a)] * share
                            + (a == b ? 0.0F : best.value[static_cast<std::size_t>(b)] * (1 - share));
        if (const float bound = static_cast<float>(children) * value + total; bound < bestBound) {
            bestBound = bound;
            bestPrices = prices;
        }
        if (step == kDescentSteps)
            break;
        const float length = 0.2F / (1.0F + 0.3F * static_cast<float>(step));
        anchor.occupiedSquares().forEach([&](int q) {
            float wanted = 0; // how many of the children's jumps take it, on the whole
            if (best.paid[static_cast<std::size_t>(a)].has(q))
                wanted += share;
            if (a != b && best.paid[static_cast<std::size_t>(b)].has(q))
                wanted += 1 - share;
            float& price = prices[static_cast<std::size_t>(q)];
            price = std::clamp(price - length * (1 - static_cast<float>(children) * wanted), 0.0F,
                               static_cast<float>(anchor.stone(q)));
        });
    }
    PricedCaps::Prices whole{};
    for (int q = 0; q < kSquareCount; ++q)
        whole[static_cast<std::size_t>(q)] =
            static_cast<std::uint16_t>(bestPrices[static_cast<std::size_t>(q)] * PricedCaps::kScale);
    return whole;
}

} // namespace

PricedCaps::PricedCaps(const Board& anchor, int moves)
{
    assert(moves >= 2);
    chooseWindows(anchor);
    setPrices(anchor, descend(anchor, reach_, windows_.data(), windowCount_, rest_, moves - 1));
    weighWindows(anchor);
}

PricedCaps::PricedCaps(const Board& anchor, const Prices& prices)
{
    chooseWindows(anchor);
    setPrices(anchor, prices);
    weighWindows(anchor);
}

PricedCaps::PricedCaps(const Board& anchor, const PricedCapsBound& inherited)
{
    const PricedCaps& earlier = inherited.caps();
    reach_ = earlier.reach_;
    windows_ = earlier.windows_;
    windowCount_ = earlier.windowCount_;
    rest_ = earlier.rest_;
    lattices_ = earlier.lattices_;
    counts_ = earlier.counts_;
    narrowToStonesLeft(anchor);
    Prices prices{};
    (anchor.occupiedSquares() - inherited.landed()).forEach(
        [&](int q) { prices[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(earlier.price(q)); });
    setPrices(anchor, prices);
    weighWindows(anchor);
}

void PricedCaps::chooseWindows(const Board& anchor)
{
    lattices_ = latticesOf(anchor);
    for (int number = 1; number <= kHighestStone; ++number)
        counts_[static_cast<std::size_t>(number)] = static_cast<std::uint8_t>(anchor.stonesNumbered(number));
    reach_ = reachOf(lattices_);
    EveryWindow every; // left unfilled past count: most positions fill a third of it
    everyWindow(anchor, lattices_, reach_, every);
    Window* const first = every.windows.data();
    Window* last = first + every.count;
    const auto byMost = [](const Window& a, const Window& b) { return a.most > b.most; };
    if (every.count > static_cast<std::size_t>(kWindows)) {
        std::nth_element(first, first + kWindows, last, byMost);
        rest_ = std::max_element(first + kWindows, last, [](const Window& a, const Window& b) { return a.most < b.most; })->most;
        last = first + kWindows;
    }
    std::sort(first, last, byMost);
    windowCount_ = static_cast<int>(last - first);
    std::copy(first, last, windows_.begin());
}

// A stone keeps to its lattice, so a number's lattice shrinks only when
// stones of that number are taken; a square it loses falls to the next
// lower number whose lattice still holds it.
void PricedCaps::narrowToStonesLeft(const Board& anchor)
{
    bool narrowed = false;
    for (int number = 1; number <= kHighestStone; ++number) {
        const auto n = static_cast<std::size_t>(number);
        if (anchor.stonesNumbered(number) == counts_[n])
            continue;
        counts_[n] = static_cast<std::uint8_t>(anchor.stonesNumbered(number));
        const SquareSet lattice = latticeOf(anchor, number);
        const SquareSet lost = lattices_[n] - lattice;
        if (lost.empty())
            continue;
        narrowed = true;
        lattices_[n] = lattice;
        lost.forEach([&](int q) {
            auto& reach = reach_[static_cast<std::size_t>(q)];
            if (reach != number)
                return; // a higher number still reaches it
            int below = number - 1;
            while (below > 0 && !lattices_[static_cast<std::size_t>(below)].has(q))
                --below;
            reach = static_cast<std::uint8_t>(below);
        });
    }
    if (!narrowed)
        return;
    const auto offLattice = [this](const Window& window) {
        return !lattices_[static_cast<std::size_t>(window.number)].has(window.from);
    };
    windowCount_ = static_cast<int>(std::remove_if(windows_.begin(), windows_.begin() + windowCount_, offLattice) - windows_.begin());
}

// Only stones carry prices: an empty square has nothing to pay for.
void PricedCaps::setPrices(const Board& anchor, const Prices& prices)
{
    anchor.occupiedSquares().forEach([&](int q) {
        prices_[static_cast<std::size_t>(q)] = prices[static_cast<std::size_t>(q)];
        pricesInAll_ += prices[static_cast<std::size_t>(q)];
    });
}

void PricedCaps::weighWindows(const Board& anchor)
{
    std::array<int, kSquareCount> prices{};
    for (int q = 0; q < kSquareCount; ++q)
        prices[static_cast<std::size_t>(q)] = prices_[static_cast<std::size_t>(q)];
    caps_ = weighAll<int, false>(Weighing<int>(anchor, reach_, prices, kScale), windows_.data(), windowCount_, rest_).value;
    makeEnvelope();
}

void PricedCaps::makeEnvelope()
{
    const Hull<int> hull(caps_);
    for (int l = 0; l < kMostLandings; ++l) {
        const auto [a, b] = hull.around(l);
        envelope_[static_cast<std::size_t>(l)] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
    }
}

int PricedCaps::bound(int landed, int moves, int pricesLeft) const
{
    assert(landed >= 0 && pricesLeft >= 0);
    if (moves <= 0)
        return 0;
    int scaled = 0;
    const int budget = landed + moves - 1;
    const int whole = budget / moves;
    if (whole >= kMostLandings) {
        scaled = moves * caps_[kMostLandings];
    } else {
        const auto [a, b] = envelope_[static_cast<std::size_t>(whole)];
        assert(a <= whole && whole < b);
        const int rise = caps_[b] - caps_[a];
        scaled = moves * caps_[a] + rise * (budget - moves * a) / (b - a);
    }
    return std::max(0, (scaled + pricesLeft) / kScale);
}

PricedCapsBound PricedCapsBound::after(const Board& board, const BoardJump& jump) const
{
    // The anchor's stones that leave where they stood: all that this jump
    // takes or moves, less the landed ones.
    SquareSet leaving = jumpPath(jump.from, board.stone(jump.from), jump.direction).jumped;
    leaving.add(jump.from);
    leaving -= landed_;
    int left = pricesLeft_;
    leaving.forEach([&](int q) { left -= caps_->price(q); });
    assert(left >= 0);
    return {*caps_, landedAfter(landed_, board, jump), moves_ - 1, left};
}

} // namespace brammelot::solve
