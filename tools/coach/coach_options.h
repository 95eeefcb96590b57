#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brammelot::coach {

inline constexpr const char* kProgram = "brammelot-coach";

struct Options {
    std::optional<std::string> file;
};

// The command line, read as every companion reads its own, before any window
// exists: --help and --version need no display. Answers the exit code when
// the program is done.
[[nodiscard]] std::optional<int> readOptions(const std::vector<std::string>& args, Options& options, std::FILE* out,
                                             std::FILE* err);

} // namespace brammelot::coach
