#pragma once

#include "solver.h"

#include <cstdio>

namespace brammelot::solve {

// One line on a terminal, rewritten in place while the search runs; silent
// when the stream is not a terminal, so logs and pipes stay clean.
class ProgressLine {
public:
    explicit ProgressLine(std::FILE* stream);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const SolveStatus& status);

private:
    std::FILE* stream_;
    bool enabled_;
    bool shown_ = false;
    double lastShown_ = -1;
    std::uint64_t lastNodes_ = 0;
};

} // namespace brammelot::solve
