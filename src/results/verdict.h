#pragma once

#include "move_log.h"
#include "result_replay.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot {

struct Verdict {
    bool valid = false;
    std::string score;                    // the moves' score, when they were read and replayed
    std::optional<std::string> nameScore; // the score the file's name claims, if it claims one
    std::string reason;                   // why it is invalid
    std::vector<LoggedMove> moves;        // the moves replayed, when valid
};

// Checks a result file named `fileName` (no folder) holding `bytes`: its form,
// its moves replayed from the starting position, and the score in its name.
// `made` hears of each move the replay made, also of a file found invalid
// after it.
[[nodiscard]] Verdict checkResult(std::string_view fileName, std::string_view bytes,
                                  const std::function<void(const ReplayedMove&)>& made = {});

} // namespace brammelot
