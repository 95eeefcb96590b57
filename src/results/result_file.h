#pragma once

#include "move_log.h"
#include "text_grid.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brammelot {

// A save that could not be done; what() is the message the player sees.
class ResultFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using MoveRows = std::array<LoggedMove, kMovesPerGame>;

// One line of the file, without its line end: from, to and points, each
// followed by a space, cut to 8 characters.
[[nodiscard]] std::string resultLine(const LoggedMove& move);

// The whole file: ten lines, each ended by CR LF.
[[nodiscard]] std::string resultFileText(const MoveRows& moves);

// The save path as typed, "bm", the score, ".txt".
[[nodiscard]] std::string resultFileName(std::string_view savePath, std::string_view score);

// Creates or replaces the file. Throws ResultFileError with
// "Cannot create file <name>" or "Stream write error".
void writeResultFile(const std::string& fileName, std::string_view text);

// Rows 1 to 10 of the move log.
[[nodiscard]] MoveRows readMoveRows(const TextGrid& log);

// What "Save" does: reads the log, writes the file, returns its name.
std::string saveMoveLog(const TextGrid& log, std::string_view savePath, std::string_view score);

} // namespace brammelot
