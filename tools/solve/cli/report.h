#pragma once

#include "move_log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brammelot::solve {

// Everything the program answers, already replayed through the game.
struct Report {
    int moves = 0;
    int score = 0;
    int bound = 0;
    bool optimal = false;
    std::vector<LoggedMove> line;
    double seconds = 0;
    std::uint64_t nodes = 0;
    std::optional<std::string> savedFile;
};

[[nodiscard]] std::string reportText(const Report& report);
[[nodiscard]] std::string reportJson(const Report& report);

} // namespace brammelot::solve
