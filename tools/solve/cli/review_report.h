#pragma once

#include "review.h"

#include <string>

namespace brammelot::solve {

// A table for a terminal of `columns` characters (20 at least), the
// analysis' own rows and summary: with `lines`, the best line found from each
// position under its row. No line is wider than the terminal where words
// allow; a row too wide loses columns as fitTable says, "best before" first,
// then "points", then "better move".
// Wide enough that every line stays whole, for text that is pasted elsewhere.
inline constexpr int kLinesWhole = 1 << 20;
[[nodiscard]] std::string reviewText(const std::string& file, const GameReview& review, bool lines, int columns);
// The analysis' JSON, the file first.
[[nodiscard]] std::string reviewJson(const std::string& file, const GameReview& review);

} // namespace brammelot::solve
