#pragma once

#include <cstdio>
#include <string>

namespace brammelot::testing {

struct Outcome {
    int status = -1; // the exit code; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// Runs `command` through the shell with nothing on standard input, and
// catches what it writes on standard output and standard error.
[[nodiscard]] Outcome runCommand(const std::string& command);

// Everything written to `file` so far; the file is closed.
[[nodiscard]] std::string readBack(std::FILE* file);

} // namespace brammelot::testing
