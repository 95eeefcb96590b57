/*
 * Reads the start of a file into memory and reports a failed open or read as text.
 */
#include "file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace brammelot {

FileBytes readAtMost(const std::filesystem::path& path, std::size_t limit)
{
    FileBytes result;
    // Cleared so that a reason left by an earlier call is not reported.
    errno = 0;
#ifdef _WIN32
    // Windows names files in UTF-16, which its fopen cannot take.
    std::FILE* opened = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* opened = std::fopen(path.c_str(), "rb");
#endif
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, &std::fclose);
    if (!file) {
        result.error = std::generic_category().message(errno);
        return result;
    }
    result.bytes.resize(limit);
    const std::size_t got = std::fread(result.bytes.data(), 1, limit, file.get());
    if (std::ferror(file.get())) {
        result.error = std::generic_category().message(errno);
        // A failed read hands back no partial bytes beside its error.
        result.bytes.clear();
        return result;
    }
    // A longer file comes back cut to limit, without an error.
    result.bytes.resize(got);
    return result;
}

} // namespace brammelot
