#pragma once

#include "board.h"

#include <cstddef>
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

// A board is 99 bytes with CR LF line ends; room for blank lines after it,
// and no more: a longer file is no board, and is read no further than this
// and one byte.
inline constexpr std::size_t kLongestBoardFile = 1024;

// Nine lines of nine characters: '.' an empty square, '1' to '5' a stone.
// Lines may end in LF or CR LF. `name` only goes into the messages.
[[nodiscard]] Board parseBoard(std::string_view text, const std::string& name);

// The bytes of a board file, at most kLongestBoardFile; a longer file is a
// BoardFileError. "-" reads standard input, named "<stdin>" in the messages.
[[nodiscard]] std::string readBoardText(const std::string& path);

[[nodiscard]] Board readBoardFile(const std::string& path);

// What the messages call the file at `path`.
[[nodiscard]] std::string boardFileName(const std::string& path);

} // namespace brammelot::solve
