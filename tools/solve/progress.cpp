/*
 * Draws the search's status over itself on one terminal line, at most four times a second, and
 * erases it on destruction.
 */
#include "progress.h"

#include <unistd.h>

namespace brammelot::solve {

ProgressLine::ProgressLine(std::FILE* stream) : stream_(stream), enabled_(isatty(fileno(stream)) != 0) {}

ProgressLine::~ProgressLine()
{
    if (shown_)
        std::fprintf(stream_, "\r\033[K");
    std::fflush(stream_);
}

void ProgressLine::show(const SolveStatus& status)
{
    // lastShown_ starts at -1, so even a status at 0 seconds is shown at once.
    if (!enabled_ || status.seconds - lastShown_ < 0.25)
        return;
    // The rate since the last line shown (since the start for the first).
    const double since = lastShown_ < 0 ? 0 : lastShown_;
    const double interval = status.seconds - since;
    // For example, 3,000,000 more nodes in 0.5 s print as 6.00 M nodes/s.
    const double rate = interval <= 0 ? 0 : static_cast<double>(status.nodes - lastNodes_) / interval;
    std::fprintf(stream_, "\r\033[K%.1f s  %.2f M nodes/s  best %d  bound %d", status.seconds, rate / 1e6,
                 status.best, status.bound);
    std::fflush(stream_);
    shown_ = true;
    lastShown_ = status.seconds;
    lastNodes_ = status.nodes;
}

} // namespace brammelot::solve
