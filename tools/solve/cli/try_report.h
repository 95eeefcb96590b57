#pragma once

#include "judgement.h"

#include <string>

namespace brammelot::solve {

// A move tried where the game saved in `file` stands, after `played` moves,
// weighed for a terminal: the judgement, both totals, a better move.
[[nodiscard]] std::string tryText(const std::string& file, int played, const analysis::Judgement& judgement);
// The analysis' judgement in JSON, the file and the moves played first.
[[nodiscard]] std::string tryJson(const std::string& file, int played, const analysis::Judgement& judgement,
                                  double seconds);

} // namespace brammelot::solve
