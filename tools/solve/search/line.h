#pragma once

#include "board.h"

#include <vector>

namespace brammelot::solve {

// A line of play from some position, with the points it scores.
struct Line {
    std::vector<BoardJump> jumps;
    int score = 0;
};

} // namespace brammelot::solve
