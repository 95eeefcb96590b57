#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace brammelot::solve {

// The whole program after `main`: reads the options, solves, replays the
// line through the game, prints and saves. Answers the exit code: 0 done,
// 1 the search or the save failed, 2 a bad command line or board file.
int runProgram(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

} // namespace brammelot::solve
