/*
 * Flushes a stream and reports a failed write, with the system's reason when one is known.
 */
#include "output.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace brammelot::cli {

bool outputWritten(std::string_view program, std::FILE* out, std::FILE* err)
{
    // Cleared so that a reason left by an earlier, unrelated call is not reported.
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    const int reason = errno;
    if (flushed && !std::ferror(out))
        return true;
    const std::string name(program);
    if (reason != 0)
        std::fprintf(err, "%s: write error: %s\n", name.c_str(), std::strerror(reason));
    else
        std::fprintf(err, "%s: write error\n", name.c_str());
    return false;
}

} // namespace brammelot::cli
