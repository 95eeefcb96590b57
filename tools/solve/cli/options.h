#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brammelot::solve {

inline constexpr const char* kProgram = "brammelot-solve";

struct Options {
    std::optional<std::string> boardFile;
    std::optional<std::string> reviewFile; // a result file to weigh move by move
    std::optional<std::string> fromFile;   // a result file to go on from
    std::optional<std::string> tryMove;    // a move to judge where fromFile stands: "D4-A1"
    int moves = 10;
    int threads = 0; // 0: one per core
    double timeLimit = 0; // seconds; 0 for none
    std::optional<std::string> saveDir;
    bool json = false;
    bool lines = false; // a review shows the best line from every position
    int width = 0;      // columns a review's table is laid out for; 0 for the terminal's
};

// Reads the words after the program's name into `options`. Answers the exit
// code when the program is done (after --help, --version or a usage error,
// written on `out` or `err`); nothing when it should solve.
[[nodiscard]] std::optional<int> readOptions(const std::vector<std::string>& args, Options& options,
                                             std::FILE* out, std::FILE* err);

} // namespace brammelot::solve
