#pragma once

#include "review.h"

#include <string>

namespace brammelot::solve {

// "D4-A1": a jump by the names of its squares.
[[nodiscard]] std::string jumpName(const BoardJump& jump);

// "94" when proven, "88–94" while the truth lies somewhere between.
[[nodiscard]] std::string rangeText(const Range& range);

// The share of the best game a score reached, as "94.7%" or a range of them,
// rounded outwards so the range still holds the true share.
[[nodiscard]] std::string shareText(int score, const Range& optimum);

// A table for a terminal: a row per move, the moves that lost points marked;
// with `lines`, the best line found from each position under its row.
[[nodiscard]] std::string reviewText(const std::string& file, const GameReview& review, bool lines = false);
[[nodiscard]] std::string reviewJson(const std::string& file, const GameReview& review);

} // namespace brammelot::solve
