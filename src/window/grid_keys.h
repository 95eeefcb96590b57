#pragma once

#include "grid_cursor.h"

#include <optional>

namespace brammelot {

// The grid key a Qt key stands for; nothing for a key that moves no cell.
[[nodiscard]] std::optional<GridKey> gridKey(int qtKey);

} // namespace brammelot
