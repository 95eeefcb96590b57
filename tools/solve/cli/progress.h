#pragma once

#include "review.h"
#include "solver.h"

#include <cstdio>
#include <string>

namespace brammelot::solve {

// The columns of the terminal `stream` writes to: its window size, else
// $COLUMNS, else 80.
[[nodiscard]] int terminalColumns(std::FILE* stream);

// `text` cut to at most `columns` characters on the screen.
[[nodiscard]] std::string cutToWidth(const std::string& text, int columns);

// One line on a terminal, rewritten in place while the search runs; silent
// when the stream is not a terminal, so logs and pipes stay clean. Never
// wider than the terminal: a line that wraps cannot be rewritten in place.
class ProgressLine {
public:
    // `timeLimit` in seconds, 0 for none.
    ProgressLine(std::FILE* stream, double timeLimit);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const SolveStatus& status);
    void show(const ReviewProgress& progress, const GameReview& review);

private:
    [[nodiscard]] bool due(double seconds) const;
    void put(double seconds, const std::string& text);
    [[nodiscard]] std::string elapsed(double seconds) const;

    std::FILE* stream_;
    double timeLimit_;
    bool enabled_;
    bool shown_ = false;
    double lastShown_ = -1;
    std::uint64_t lastNodes_ = 0;
};

} // namespace brammelot::solve
