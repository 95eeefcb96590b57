#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace brammelot {

struct FileBytes {
    std::string bytes;
    std::string error; // the system's reason when the file could not be read
};

// The first `limit` bytes of a file at most, so that a huge file costs no more
// than a small one.
[[nodiscard]] FileBytes readAtMost(const std::filesystem::path& path, std::size_t limit);

} // namespace brammelot
