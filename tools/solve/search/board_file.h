#pragma once

#include "board.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace brammelot::solve {

// A position that cannot be read; what() is "FILE: reason" for a file the
// system cannot read, "FILE:LINE:COLUMN: message" for a fault in the position.
class BoardFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nine lines of nine characters: '.' an empty square, '1' to '5' a stone.
// Lines may end in LF or CR LF. `name` only goes into the messages.
[[nodiscard]] Board parseBoard(std::string_view text, const std::string& name);

// "-" reads standard input, named "<stdin>" in the messages.
[[nodiscard]] Board readBoardFile(const std::string& path);

} // namespace brammelot::solve
