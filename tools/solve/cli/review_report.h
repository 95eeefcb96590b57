#pragma once

#include "review.h"

#include <string>

namespace brammelot::solve {

// "D4-A1": a jump by the names of its squares.
[[nodiscard]] std::string jumpName(const BoardJump& jump);

// A table for a terminal: a row per move, the moves that lost points marked.
[[nodiscard]] std::string reviewText(const std::string& file, const GameReview& review);
[[nodiscard]] std::string reviewJson(const std::string& file, const GameReview& review);

} // namespace brammelot::solve
