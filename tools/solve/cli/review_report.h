#pragma once

#include "review.h"

#include <string>

namespace brammelot::solve {

// A table for a terminal, the analysis' own rows and summary: with `lines`,
// the best line found from each position under its row.
[[nodiscard]] std::string reviewText(const std::string& file, const GameReview& review, bool lines = false);
// The analysis' JSON, the file first.
[[nodiscard]] std::string reviewJson(const std::string& file, const GameReview& review);

} // namespace brammelot::solve
