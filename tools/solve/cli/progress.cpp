#include "progress.h"

#include <unistd.h>

#include <utility>

namespace brammelot::solve {

ProgressLine::ProgressLine(std::FILE* stream, double timeLimit, std::string prefix)
    : stream_(stream), timeLimit_(timeLimit), prefix_(std::move(prefix)), enabled_(isatty(fileno(stream)) != 0)
{
}

ProgressLine::~ProgressLine()
{
    if (shown_)
        std::fprintf(stream_, "\r\033[K");
    std::fflush(stream_);
}

void ProgressLine::show(const SolveStatus& status)
{
    if (!enabled_ || status.seconds - lastShown_ < 0.25)
        return;
    // The rate since the last line shown (since the start for the first).
    const double since = lastShown_ < 0 ? 0 : lastShown_;
    const double interval = status.seconds - since;
    const double rate = interval <= 0 ? 0 : static_cast<double>(status.nodes - lastNodes_) / interval;
    char limit[32] = "";
    if (timeLimit_ > 0)
        std::snprintf(limit, sizeof limit, "/%g", timeLimit_);
    // The shares of the proof settled tell how far it has come.
    const double settled = status.shares == 0 ? 0 : 100.0 * static_cast<double>(status.settled) / static_cast<double>(status.shares);
    std::fprintf(stream_, "\r\033[K%s%.1f%s s  %.2f M positions/s  best %d  bound %d  proof %.0f%%", prefix_.c_str(),
                 status.seconds, limit, rate / 1e6, status.best, status.bound, settled);
    std::fflush(stream_);
    shown_ = true;
    lastShown_ = status.seconds;
    lastNodes_ = status.nodes;
}

} // namespace brammelot::solve
