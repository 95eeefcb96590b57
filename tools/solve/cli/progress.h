#pragma once

#include "solver.h"

#include <cstdio>
#include <string>

namespace brammelot::solve {

// One line on a terminal, rewritten in place while the search runs; silent
// when the stream is not a terminal, so logs and pipes stay clean.
class ProgressLine {
public:
    // `timeLimit` in seconds, 0 for none; `prefix` leads the line.
    ProgressLine(std::FILE* stream, double timeLimit, std::string prefix = {});
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const SolveStatus& status);

private:
    std::FILE* stream_;
    double timeLimit_;
    std::string prefix_;
    bool enabled_;
    bool shown_ = false;
    double lastShown_ = -1;
    std::uint64_t lastNodes_ = 0;
};

} // namespace brammelot::solve
