#pragma once

#include "move_log.h"
#include "text_grid.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brammelot {

// The result file's bytes and name. Standard library only, so that whatever
// reads result files back can share these without the window.

using MoveRows = std::array<LoggedMove, kMovesPerGame>;

inline constexpr std::size_t kResultLineWidth = 8;
inline constexpr std::string_view kResultLineEnd = "\r\n";
inline constexpr std::string_view kResultNamePrefix = "bm";
inline constexpr std::string_view kResultNameSuffix = ".txt";

// One line of the file, without its line end: from, to and points, each
// followed by a space, cut to 8 characters.
[[nodiscard]] std::string resultLine(const LoggedMove& move);

// The whole file: ten lines, each ended by CR LF.
[[nodiscard]] std::string resultFileText(const MoveRows& moves);

// The save path as typed, "bm", the score, ".txt".
[[nodiscard]] std::string resultFileName(std::string_view savePath, std::string_view score);

// Rows 1 to 10 of the move log.
[[nodiscard]] MoveRows readMoveRows(const TextGrid& log);

} // namespace brammelot
