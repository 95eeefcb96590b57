#include "figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brammelot::analysis {
namespace {

const std::string kDash = "\u2013";

// The share's text read back as the least and most share it claims, in
// tenths of a per cent: "16.6–33.4%" is 166 to 334.
std::pair<long long, long long> claimedTenths(const std::string& text)
{
    const auto tenths = [](const std::string& percent) {
        const std::size_t point = percent.find('.');
        return std::stoll(percent.substr(0, point)) * 10 + std::stoll(percent.substr(point + 1, 1));
    };
    const std::string figures = text.substr(0, text.size() - 1); // without the %
    const std::size_t dash = figures.find(kDash);
    if (dash == std::string::npos)
        return {tenths(figures), tenths(figures)};
    return {tenths(figures.substr(0, dash)), tenths(figures.substr(dash + kDash.size()))};
}

TEST(Figures, RangeIsOneNumberOnlyOnceProven)
{
    EXPECT_EQ(rangeText({94, 94}), "94");
    EXPECT_EQ(rangeText({0, 0}), "0");
    EXPECT_EQ(rangeText({88, 94}), "88" + kDash + "94");
}

// Rounded outwards, a share's range holds the exact share; proven, it is
// rounded to the nearest tenth.
TEST(Figures, ShareOfTheBestGame)
{
    const struct {
        int score;
        Range optimum;
        std::string text;
    } cases[] = {
        {89, {94, 94}, "94.7%"},
        {2, {3, 3}, "66.7%"},
        {1, {3, 3}, "33.3%"},
        {94, {94, 94}, "100.0%"},
        {0, {0, 0}, "100.0%"},
        {0, {94, 124}, "0.0%"},
        {47, {118, 124}, "37.9" + kDash + "39.9%"},
        {1, {3, 6}, "16.6" + kDash + "33.4%"},
        {1, {2, 4}, "25.0" + kDash + "50.0%"},
        {8, {88, 94}, "8.5" + kDash + "9.1%"},
        {0, {0, 5}, "0.0" + kDash + "100.0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shareText(c.score, c.optimum), c.text) << c.score << " of " << rangeText(c.optimum);
}

// Every range a review can show, read back, holds the exact share of every
// best game it allows, for every score up to the best.
TEST(Figures, EveryShareRangeHoldsTheExactShare)
{
    for (int low = 0; low <= 60; ++low) {
        for (int high = low + 1; high <= 60; ++high) {
            for (int score = 0; score <= high; ++score) {
                const auto [least, most] = claimedTenths(shareText(score, {low, high}));
                // No game scores more than the best, which reaches it whole.
                for (int best = std::max({low, score, 1}); best <= high; ++best) {
                    // least/1000 <= score/best <= most/1000, without rounding.
                    ASSERT_LE(least * best, score * 1000LL) << score << " of " << best << " in " << low << "-" << high;
                    ASSERT_GE(most * best, score * 1000LL) << score << " of " << best << " in " << low << "-" << high;
                }
                if (low == 0 && score == 0) {
                    EXPECT_EQ(most, 1000) << "a best game of 0 is reached whole";
                }
            }
        }
    }
}

} // namespace
} // namespace brammelot::analysis
