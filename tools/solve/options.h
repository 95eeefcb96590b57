#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brammelot::solve {

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<std::string> boardFile;
    int moves = 10;
    int threads = 0; // 0: one per core
    double timeLimit = 0; // seconds; 0 for none
    std::optional<std::string> saveDir;
    bool json = false;
    bool help = false;
};

// The arguments after the program name. Throws UsageError.
[[nodiscard]] Options parseOptions(const std::vector<std::string>& args);

[[nodiscard]] std::string usageText();

} // namespace brammelot::solve
