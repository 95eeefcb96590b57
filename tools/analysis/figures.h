#pragma once

#include "review.h"

#include <string>
#include <string_view>

namespace brammelot::analysis {

using solve::Range;

// What a front end shows where the review has said nothing yet, or where a
// better move may exist but none is proven: never a guess.
inline constexpr std::string_view kOpen = "\u2026";

// "94" once proven, "88–94" while the truth lies somewhere between.
[[nodiscard]] std::string rangeText(const Range& range);

// The share of the best game a score reached. Proven, to the nearest tenth of
// a per cent ("33.3%"); otherwise a range rounded outwards, the least share
// down and the most up, so it still holds the exact share ("16.6–33.4%").
[[nodiscard]] std::string shareText(int score, const Range& optimum);

} // namespace brammelot::analysis
