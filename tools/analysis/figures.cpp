/*
 * Turns scores and ranges into display text, holding shares as whole tenths of a per cent until
 * the point is placed.
 */
#include "figures.h"

#include "number_text.h"

namespace brammelot::analysis {
namespace {

constexpr std::string_view kDash = "\u2013";

// A share in tenths of a per cent; a best game of nothing is reached whole.
long long tenths(long long score, long long of, bool up)
{
    // Adding of - 1 rounds up: 1 of 3 gives 1000 / 3 = 333 down, 1002 / 3 = 334 up.
    return of == 0 ? 1000 : (score * 1000 + (up ? of - 1 : 0)) / of;
}

std::string percent(long long tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

std::string rangeText(const Range& range)
{
    return range.proven() ? numberText(range.low) : numberText(range.low) + std::string(kDash) + numberText(range.high);
}

std::string shareText(int score, const Range& optimum)
{
    if (optimum.proven()) {
        // Doubled so that half the divisor stays whole: 2 of 3 gives 4003 / 6 = 667.
        const long long nearest = optimum.low == 0 ? 1000 : (score * 2000LL + optimum.low) / (2LL * optimum.low);
        return percent(nearest) + "%";
    }
    // The larger possible best gives the smaller share, so the bounds swap ends.
    const long long least = tenths(score, optimum.high, false);
    const long long most = tenths(score, optimum.low, true);
    return least == most ? percent(least) + "%" : percent(least) + std::string(kDash) + percent(most) + "%";
}

} // namespace brammelot::analysis
