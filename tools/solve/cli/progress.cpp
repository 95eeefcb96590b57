#include "progress.h"

#include "figures.h"
#include "review_view.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include <cstdlib>

namespace brammelot::solve {

int terminalColumns(std::FILE* stream)
{
#if defined(_WIN32)
    CONSOLE_SCREEN_BUFFER_INFO console{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (GetConsoleScreenBufferInfo(handle, &console) != 0 && console.srWindow.Right >= console.srWindow.Left)
        return console.srWindow.Right - console.srWindow.Left + 1;
#else
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const long value = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && value > 0 && value < 10000)
            return static_cast<int>(value);
    }
    return 80;
}

std::string cutToWidth(const std::string& text, int columns)
{
    int shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at any byte but a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && shown++ == columns)
            return text.substr(0, i);
    }
    return text;
}

ProgressLine::ProgressLine(std::FILE* stream, double timeLimit)
    : stream_(stream), timeLimit_(timeLimit), enabled_(isatty(fileno(stream)) != 0)
{
}

ProgressLine::~ProgressLine()
{
    if (shown_)
        std::fprintf(stream_, "\r\033[K");
    std::fflush(stream_);
}

bool ProgressLine::due(double seconds) const
{
    return enabled_ && seconds - lastShown_ >= 0.25;
}

std::string ProgressLine::elapsed(double seconds) const
{
    char text[48];
    if (timeLimit_ > 0)
        std::snprintf(text, sizeof text, "%.1f/%g s", seconds, timeLimit_);
    else
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

void ProgressLine::put(double seconds, const std::string& text)
{
    // The last column stays free: a line that fills it leaves some terminals
    // waiting to wrap.
    std::fprintf(stream_, "\r\033[K%s", cutToWidth(text, terminalColumns(stream_) - 1).c_str());
    std::fflush(stream_);
    shown_ = true;
    lastShown_ = seconds;
}

void ProgressLine::show(const SolveStatus& status)
{
    if (!due(status.seconds))
        return;
    // The rate since the last line shown (since the start for the first).
    const double since = lastShown_ < 0 ? 0 : lastShown_;
    const double interval = status.seconds - since;
    const double rate = interval <= 0 ? 0 : static_cast<double>(status.nodes - lastNodes_) / interval;
    // The shares of the proof settled tell how far it has come.
    const double settled = status.shares == 0 ? 0 : 100.0 * static_cast<double>(status.settled) / static_cast<double>(status.shares);
    char text[160];
    std::snprintf(text, sizeof text, "%s  %.2f M positions/s  best %d  bound %d  proof %.0f%%",
                  elapsed(status.seconds).c_str(), rate / 1e6, status.best, status.bound, settled);
    lastNodes_ = status.nodes;
    put(status.seconds, text);
}

void ProgressLine::show(const ReviewProgress& progress, const GameReview& review)
{
    if (!due(progress.seconds))
        return;
    // Progress in what is settled: the share of the work is only a guess.
    std::string line = "review " + elapsed(progress.seconds) + "  "
                       + analysis::provenText(analysis::provenCount(review));
    line += "  best game " + analysis::rangeText(review.optimum) + "  lost " + analysis::rangeText(review.lost());
    put(progress.seconds, line);
}

} // namespace brammelot::solve
