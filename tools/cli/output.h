#pragma once

#include <cstdio>
#include <string_view>

namespace brammelot::cli {

// Flushes `out` and says on `err` when what was written to it did not all
// get there ("program: write error: No space left on device"), since output
// that is silently lost looks like an answer. Answers whether it all got there.
[[nodiscard]] bool outputWritten(std::string_view program, std::FILE* out, std::FILE* err);

} // namespace brammelot::cli
