#pragma once

#include "board.h"

#include <array>
#include <cstdint>

namespace brammelot::solve {

class PricedCapsBound;

// Jump caps that charge each stone once. The plain caps let every later
// jump take the best window again; here each stone of the anchor carries a
// price, paid by any jump that takes it or moves it from where it stood,
// and the prices of the stones still standing are added back once. Why
// that holds, and how the prices are chosen: see priced_caps.cpp.
class PricedCaps {
public:
    // Prices are kept in fractions of a point, so they can be fine without
    // the bound ever resting on a rounding.
    static constexpr int kScale = 16;
    static constexpr int kMostLandings = kHighestStone + 1;
    // Only the windows that could score most are weighed one by one; the
    // rest are held to the most the best of them could score.
    static constexpr int kWindows = 64;

    using Prices = std::array<std::uint16_t, kSquareCount>; // by square, in 1 / kScale points

    // A jump a stone might make at some later time, by where it starts, its
    // number and its direction, and the most it could score with every stone
    // it takes a landed one where that scores more.
    struct Window {
        std::uint8_t from;
        std::uint8_t number;
        std::uint8_t direction;
        std::uint8_t most;
    };

    PricedCaps() = default;
    // Caps priced for lines of `moves` jumps from one jump after `anchor`.
    PricedCaps(const Board& anchor, int moves);
    // Caps for prices of one's own: the bound holds whatever they are.
    PricedCaps(const Board& anchor, const Prices& prices);
    // Caps worked out again where the search stands, with the prices and the
    // windows `inherited` from an earlier anchor: tighter, as nothing has
    // landed since and the stones taken since reach nowhere, and about as
    // cheap as weighing its windows once.
    PricedCaps(const Board& anchor, const PricedCapsBound& inherited);

    // An upper bound on the points of `moves` more jumps, with `landed`
    // landed stones on the field and `pricesLeft` the prices of the anchor's
    // stones still standing where they stood.
    [[nodiscard]] int bound(int landed, int moves, int pricesLeft) const;
    // The most one jump scores less the prices it pays, with at most
    // `landings` landed stones, in units of 1 / kScale points.
    [[nodiscard]] int scaledCap(int landings) const { return caps_[static_cast<std::size_t>(landings)]; }
    // The price of the anchor's stone on `square`, 0 where none stands.
    [[nodiscard]] int price(int square) const { return prices_[static_cast<std::size_t>(square)]; }
    [[nodiscard]] int pricesInAll() const { return pricesInAll_; }

private:
    void chooseWindows(const Board& anchor);
    void narrowToStonesLeft(const Board& anchor);
    void setPrices(const Board& anchor, const Prices& prices);
    void weighWindows(const Board& anchor);
    void makeEnvelope();

    std::array<std::uint8_t, kSquareCount> reach_{};
    // The squares each number's stones may stand on, and how many carry it,
    // as when the reach was worked out.
    std::array<SquareSet, kHighestStone + 1> lattices_{};
    std::array<std::uint8_t, kHighestStone + 1> counts_{};
    std::array<Window, kWindows> windows_{}; // the most first
    int windowCount_ = 0;
    int rest_ = 0; // the most any other window could score
    Prices prices_{};
    int pricesInAll_ = 0;
    // caps_[l]: the most one jump scores, less the prices it pays, with at
    // most l landed stones; in units of 1 / kScale points.
    std::array<int, kMostLandings + 1> caps_{};
    std::array<std::array<std::uint8_t, 2>, kMostLandings> envelope_{};
};

// The priced bound where the search stands, `moves` jumps from the end.
// It answers the same three questions as the other bounds.
class PricedCapsBound {
public:
    PricedCapsBound(const PricedCaps& caps, const SquareSet& landed, int moves)
        : caps_(&caps), landed_(landed), moves_(moves), pricesLeft_(caps.pricesInAll())
    {
    }
    [[nodiscard]] int here() const { return caps_->bound(landed_.count(), moves_, pricesLeft_); }
    [[nodiscard]] int afterAnyJump() const { return caps_->bound(landed_.count() + 1, moves_ - 1, pricesLeft_); }
    [[nodiscard]] int afterJump(const Board& board, const BoardJump& jump, int /*need*/) const
    {
        return after(board, jump).here();
    }
    [[nodiscard]] PricedCapsBound after(const Board& board, const BoardJump& jump) const;

    [[nodiscard]] const PricedCaps& caps() const { return *caps_; }
    [[nodiscard]] const SquareSet& landed() const { return landed_; }
    // The prices of the anchor's stones still standing where they stood.
    [[nodiscard]] int pricesLeft() const { return pricesLeft_; }

private:
    PricedCapsBound(const PricedCaps& caps, const SquareSet& landed, int moves, int pricesLeft)
        : caps_(&caps), landed_(landed), moves_(moves), pricesLeft_(pricesLeft)
    {
    }

    const PricedCaps* caps_;
    SquareSet landed_;
    int moves_;
    int pricesLeft_;
};

} // namespace brammelot::solve
