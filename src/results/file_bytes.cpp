#include "file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace brammelot {

FileBytes readAtMost(const std::filesystem::path& path, std::size_t limit)
{
    FileBytes result;
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        result.error = std::generic_category().message(errno);
        return result;
    }
    result.bytes.resize(limit);
    const std::size_t got = std::fread(result.bytes.data(), 1, limit, file.get());
    if (std::ferror(file.get())) {
        result.error = std::generic_category().message(errno);
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(got);
    return result;
}

} // namespace brammelot
