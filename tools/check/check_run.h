#pragma once

#include "verdict.h"

#include <string>
#include <vector>

namespace brammelot::check {

struct CheckedFile {
    std::string path; // as given, or the folder as given joined with the name
    Verdict verdict;
};

struct UnreadablePath {
    std::string path;
    std::string reason; // the system's words
};

// The valid files of one folder, best first.
struct Ranking {
    std::string folder;
    std::vector<CheckedFile> files;
};

struct CheckRun {
    std::vector<CheckedFile> files; // in the order checked
    std::vector<UnreadablePath> unreadable;
    std::vector<Ranking> rankings;  // one per folder given
};

// Checks each path: a file by itself, a folder by every .txt file in it.
[[nodiscard]] CheckRun checkPaths(const std::vector<std::string>& paths);

// 0 when every file is valid, 1 when some is not, 2 when a path could not be read.
[[nodiscard]] int exitCode(const CheckRun& run);

// Ties share a place: 1, 1, 3.
[[nodiscard]] std::vector<int> places(const Ranking& ranking);

} // namespace brammelot::check
