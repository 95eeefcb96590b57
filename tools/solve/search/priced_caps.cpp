#include "priced_caps.h"

#include "jump_caps.h"

#include <algorithm>
#include <cassert>
#include <vector>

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

namespace brammelot::solve {
namespace {

// A jump a stone might make at some later time: from where, with what
// number, which way, whether its stone is a landed one, and the most it could
// score with every stone it takes a landed one where that scores more.
struct Window {
    std::uint8_t from;
    std::uint8_t number;
    std::uint8_t direction;
    std::uint8_t landedMover;
    int most;
};

// Only the windows that score most are priced one by one; the rest are held
// to the most the best of them could score.
constexpr std::ptrdiff_t kPricedWindows = 64;
// Ten-move proof from the start, positions and seconds (two threads): 10
// steps 15.0 M, 6.4 s; 20 steps 12.9 M, 5.8 s; 30 steps 12.4 M, 5.8 s.
constexpr int kDescentSteps = 20;

struct Anchor {
    const Board& board;
    std::array<std::uint8_t, kSquareCount> reach;
};

std::vector<Window>& windowsOf(const Anchor& anchor)
{
    thread_local std::vector<Window> windows;
    windows.clear();
    const auto lattices = latticesOf(anchor.board);
    std::array<std::uint8_t, kSquareCount> most{};
    for (int q = 0; q < kSquareCount; ++q)
        most[static_cast<std::size_t>(q)] = std::max(static_cast<std::uint8_t>(anchor.board.stone(q)),
                                                     anchor.reach[static_cast<std::size_t>(q)]);
    const auto add = [&](int from, int number, bool landedMover) {
        for (int d = 0; d < 8; ++d) {
            const JumpPath& path = jumpPath(from, number, d);
            if (path.target < 0)
                continue;
            int upTo = 0;
            for (int k = 0; k < path.length; ++k)
                upTo += most[path.squares[static_cast<std::size_t>(k)]];
            windows.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(number),
                               static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(landedMover), upTo});
        }
    };
    for (int number = 1; number <= kHighestStone; ++number) {
        anchor.board.squaresNumbered(number).forEach([&](int from) { add(from, number, false); });
        lattices[static_cast<std::size_t>(number)].forEach([&](int from) { add(from, number, true); });
    }
    return windows;
}

// The best a window scores less prices, by landings, with which stones it
// takes the anchor's (and so pays for): Value is float or int.
template <class Value>
struct Scored {
    std::array<Value, PricedCaps::kMostLandings + 1> value;
    std::array<SquareSet, PricedCaps::kMostLandings + 1> paid;
};

// Fills `best` with the most `window` scores less `prices` by landings,
// where that beats what is there.
template <class Value>
void weigh(const Anchor& anchor, const Window& window, const std::array<Value, kSquareCount>& prices, Value scale,
           Scored<Value>& best)
{
    const JumpPath& path = jumpPath(window.from, window.number, window.direction);
    Value base = 0;
    std::array<Value, kHighestStone> gains{};
    std::array<std::uint8_t, kHighestStone> gainAt{};
    for (int k = 0; k < path.length; ++k) {
        const int q = path.squares[static_cast<std::size_t>(k)];
        const Value own = static_cast<Value>(anchor.board.stone(q)) * scale - prices[static_cast<std::size_t>(q)];
        base += own;
        Value gain = std::max(Value{0}, static_cast<Value>(anchor.reach[static_cast<std::size_t>(q)]) * scale - own);
        std::uint8_t at = static_cast<std::uint8_t>(q);
        for (int i = 0; i < k; ++i) { // largest first, five at most
            if (gain > gains[static_cast<std::size_t>(i)]) {
                std::swap(gain, gains[static_cast<std::size_t>(i)]);
                std::swap(at, gainAt[static_cast<std::size_t>(i)]);
            }
        }
        gains[static_cast<std::size_t>(k)] = gain;
        gainAt[static_cast<std::size_t>(k)] = at;
    }
    SquareSet paid = path.jumped & anchor.board.occupiedSquares();
    const int cost = window.landedMover;
    if (cost == 0) {
        base -= prices[window.from];
        paid.add(window.from);
    }
    for (int landings = cost; landings <= PricedCaps::kMostLandings; ++landings) {
        const int used = landings - cost;
        if (used > 0 && used <= path.length) {
            base += gains[static_cast<std::size_t>(used - 1)];
            paid.remove(gainAt[static_cast<std::size_t>(used - 1)]);
        }
        if (base > best.value[static_cast<std::size_t>(landings)]) {
            best.value[static_cast<std::size_t>(landings)] = base;
            best.paid[static_cast<std::size_t>(landings)] = paid;
        }
    }
}

// The corners of the least concave function above `caps` around `at`: the
// last at or left of it and the first right of it (the same if none is).
template <class Value>
std::array<int, 2> cornersAround(const std::array<Value, PricedCaps::kMostLandings + 1>& caps, int at)
{
    std::array<int, PricedCaps::kMostLandings + 1> corners{};
    int count = 0;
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
    int i = 0;
    while (i + 1 < count && corners[static_cast<std::size_t>(i + 1)] <= at)
        ++i;
    const int a = corners[static_cast<std::size_t>(i)];
    return {a, i + 1 < count ? corners[static_cast<std::size_t>(i + 1)] : a};
}


// The windows worth pricing one by one, and the most any other scores.
struct Windows {
    std::vector<Window>& priced;
    int rest = 0;
};

Windows windowsWorthPricing(const Anchor& anchor)
{
    std::vector<Window>& windows = windowsOf(anchor);
    int rest = 0;
    if (std::ssize(windows) > kPricedWindows) {
        const auto byMost = [](const Window& a, const Window& b) { return a.most > b.most; };
        std::nth_element(windows.begin(), windows.begin() + kPricedWindows, windows.end(), byMost);
        rest = std::max_element(windows.begin() + kPricedWindows, windows.end(),
                                [](const Window& a, const Window& b) { return a.most < b.most; })->most;
        windows.resize(static_cast<std::size_t>(kPricedWindows));
    }
    return {windows, rest};
}

// Prices that make the bound on the anchor's children low: `children` jumps,
// one landed stone to start, so one landing a jump on the whole.
PricedCaps::Prices descend(const Anchor& anchor, const Windows& windows, int children)
{
    constexpr int at = 1;
    std::array<float, kSquareCount> prices{};
    std::array<float, kSquareCount> bestPrices{};
    float bestBound = 1e9F;
    for (int step = 0; step <= kDescentSteps; ++step) {
        Scored<float> best{};
        best.value.fill(static_cast<float>(windows.rest));
        for (const Window& window : windows.priced)
            weigh(anchor, window, prices, 1.0F, best);
        const auto [a, b] = cornersAround(best.value, at);
        const float share = a == b ? 1.0F : static_cast<float>(b - at) / static_cast<float>(b - a);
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
        anchor.board.occupiedSquares().forEach([&](int q) {
            float wanted = 0; // how many of the children's jumps take it, on the whole
            if (best.paid[static_cast<std::size_t>(a)].has(q))
                wanted += share;
            if (a != b && best.paid[static_cast<std::size_t>(b)].has(q))
                wanted += 1 - share;
            float& price = prices[static_cast<std::size_t>(q)];
            price = std::clamp(price - length * (1 - static_cast<float>(children) * wanted), 0.0F,
                               static_cast<float>(anchor.board.stone(q)));
        });
    }
    PricedCaps::Prices whole{};
    for (int q = 0; q < kSquareCount; ++q)
        whole[static_cast<std::size_t>(q)] = static_cast<std::uint16_t>(bestPrices[static_cast<std::size_t>(q)] * PricedCaps::kScale);
    return whole;
}

// The caps for `prices`, exactly, in units of 1 / kScale points.
std::array<int, PricedCaps::kMostLandings + 1> capsFor(const Anchor& anchor, const Windows& windows,
                                                       const PricedCaps::Prices& prices)
{
    std::array<int, kSquareCount> whole{};
    for (int q = 0; q < kSquareCount; ++q)
        whole[static_cast<std::size_t>(q)] = prices[static_cast<std::size_t>(q)];
    Scored<int> best{};
    best.value.fill(windows.rest * PricedCaps::kScale);
    for (const Window& window : windows.priced)
        weigh(anchor, window, whole, PricedCaps::kScale, best);
    return best.value;
}

} // namespace

PricedCaps::PricedCaps(const Board& anchor, int moves)
{
    assert(moves >= 2);
    const Anchor at{anchor, reachOf(anchor)};
    const Windows windows = windowsWorthPricing(at);
    setPrices(anchor, descend(at, windows, moves - 1));
    caps_ = capsFor(at, windows, prices_);
    makeEnvelope();
}

PricedCaps::PricedCaps(const Board& anchor, const Prices& prices)
{
    const Anchor at{anchor, reachOf(anchor)};
    const Windows windows = windowsWorthPricing(at);
    setPrices(anchor, prices);
    caps_ = capsFor(at, windows, prices_);
    makeEnvelope();
}

// Only stones carry prices: an empty square has nothing to pay for.
void PricedCaps::setPrices(const Board& anchor, const Prices& prices)
{
    anchor.occupiedSquares().forEach([&](int q) {
        prices_[static_cast<std::size_t>(q)] = prices[static_cast<std::size_t>(q)];
        pricesInAll_ += prices[static_cast<std::size_t>(q)];
    });
}

void PricedCaps::makeEnvelope()
{
    for (int l = 0; l < kMostLandings; ++l) {
        const auto [a, b] = cornersAround(caps_, l);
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
