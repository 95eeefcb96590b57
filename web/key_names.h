#pragma once

#include "grid_cursor.h"

#include <optional>
#include <string_view>

namespace brammelot::web {

// The grid key a browser's key name ("ArrowLeft", "PageUp") stands for;
// nothing for a key that moves no cell.
[[nodiscard]] std::optional<GridKey> gridKeyNamed(std::string_view name);

} // namespace brammelot::web
