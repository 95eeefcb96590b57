#pragma once

#include "check_run.h"

#include <ostream>

namespace brammelot::check {

// A line per file, "OK <score> <name>" or "INVALID <name>: <reason>", then each
// folder's ranking; unreadable paths go to `err` with the system's reason.
void printText(const CheckRun& run, std::ostream& out, std::ostream& err);

// The same as one JSON object on `out`; unreadable paths also go to `err`.
void printJson(const CheckRun& run, std::ostream& out, std::ostream& err);

} // namespace brammelot::check
