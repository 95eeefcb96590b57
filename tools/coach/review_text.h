#pragma once

#include "review_view.h"

#include <QString>

namespace brammelot::coach {

// The summary of a game's review as the window shows it: the analysis'
// figures a line each, then what the review is doing.
[[nodiscard]] QString summaryText(const analysis::ReviewView& view, const QString& state);

// A cell of the review table as a screen reader says it, with what its column
// means: "move 3", "2 points", "best before 78", "lost 5", "better C8-G4 for 14 points".
// Read along a row they say the whole move.
[[nodiscard]] QString cellSpeech(std::size_t column, const std::string& cell);

} // namespace brammelot::coach
