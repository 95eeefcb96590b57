#pragma once

#include "game_record.h"
#include "review.h"

#include <QString>

#include <vector>

namespace brammelot::coach {

// The review's figures in words, as the window's panes show them.

[[nodiscard]] QString jumpLabel(const BoardJump& jump);
// "D4-A1 6, B2-B4 3": each jump with its points.
[[nodiscard]] QString lineText(const std::vector<BoardJump>& jumps);
// Honest figures: a plain number once proven, its range until then.
[[nodiscard]] QString rangeText(const solve::Range& range);
// The share of the best game a score reached; a range while the best is one.
[[nodiscard]] QString percentText(int score, const solve::Range& best);
// The summary of a game's review; `known` once a snapshot of the review has
// come, `state` what the review is doing.
[[nodiscard]] QString summaryText(const solve::GameReview& review, bool known, const QString& state);

} // namespace brammelot::coach
