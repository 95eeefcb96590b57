#pragma once

#include <string>
#include <string_view>

namespace brammelot {

enum class ByteSave { Saved, CannotCreate, WriteFailed };

// What QSaveFile does, by the system's own calls, for a file name whose bytes
// a QString cannot carry (a folder name that is not UTF-8): refuses a folder or
// a file it may not write, follows links, writes a temporary file beside the
// named one that keeps an earlier file's permissions (or follows the umask),
// and renames it over the named one once everything is written and synced.
// After a failure no new file is left and an earlier one is unchanged.
[[nodiscard]] ByteSave writeFileByBytes(const std::string& fileName, std::string_view text);

} // namespace brammelot
