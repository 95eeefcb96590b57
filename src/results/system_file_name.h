#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brammelot {

// The name handed to the file system for a result file name as built. Save
// paths are typed with "\" between folders; where the system separates folders
// with "/", a "\" is taken as a separator too, so that such a path names its
// folders rather than one file with backslashes in its name.
[[nodiscard]] std::string systemFileName(
    std::string_view name, char separator = std::filesystem::path::preferred_separator);

} // namespace brammelot
