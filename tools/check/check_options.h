#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brammelot::check {

inline constexpr const char* kProgram = "brammelot-check";

struct Options {
    bool json = false;
    std::vector<std::string> paths;
};

// Reads the words after the program's name into `options`. Answers the exit
// code when the program is done (after --help, --version or a usage error,
// written on `out` or `err`); nothing when it should check the paths.
[[nodiscard]] std::optional<int> readOptions(const std::vector<std::string>& args, Options& options,
                                             std::FILE* out, std::FILE* err);

} // namespace brammelot::check
