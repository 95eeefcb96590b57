#pragma once

#include "review_view.h"

#include <QString>

namespace brammelot::coach {

// The summary of a game's review as the window shows it: the analysis'
// figures a line each, then what the review is doing.
[[nodiscard]] QString summaryText(const analysis::ReviewView& view, const QString& state);

} // namespace brammelot::coach
