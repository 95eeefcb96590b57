#pragma once

#include "text_grid.h"

#include <string>
#include <string_view>

namespace brammelot {

// The move log grid: 4 x 11 texts; row r holds move r of the current game.
inline constexpr int kLogCols = 4;
inline constexpr int kLogRows = 11;
inline constexpr int kMovesPerGame = 10;

inline constexpr std::string_view kFirstPointsHeader = "Ptn";
inline constexpr std::string_view kResetPointsHeader = "Punten";

struct LoggedMove {
    std::string from;   // cell name the stone left
    std::string to;     // cell name it landed on
    std::string points; // decimal; all three empty for a move not made
    bool operator==(const LoggedMove&) const = default;
};

void clearLog(TextGrid& log);
void writeRowNumbers(TextGrid& log);
void writeHeaderRow(TextGrid& log, std::string_view pointsHeader);
void recordMove(TextGrid& log, int row, const LoggedMove& move);
[[nodiscard]] LoggedMove readMove(const TextGrid& log, int row);

} // namespace brammelot
