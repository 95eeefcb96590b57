#pragma once

#include "field.h"
#include "line.h"
#include "memory_grid.h"
#include "move_log.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace brammelot::solve {

// The game refused a line, or scored it differently: a fault in the search.
class ReplayError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A line as the game played it: its field, move log and score texts.
struct PlayedLine {
    MemoryGrid field{kFieldCols, kFieldRows};
    MemoryGrid log{kLogCols, kLogRows};
    std::string score;
    std::vector<LoggedMove> moves;
};

// Plays `line` from `start` through the game itself, one pick and one target
// per jump, and checks that each jump is made and scores what the search said.
// Throws ReplayError otherwise.
[[nodiscard]] PlayedLine replayLine(const Board& start, const Line& line);

} // namespace brammelot::solve
