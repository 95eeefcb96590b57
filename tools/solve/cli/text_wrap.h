#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brammelot::solve {

// Characters on the screen: a multi-byte letter such as the dash is one.
[[nodiscard]] std::size_t shownWidth(const std::string& text);

// `text` split at its spaces, the empty words dropped.
[[nodiscard]] std::vector<std::string> wordsOf(const std::string& text);

// Pieces laid out in lines of at most `width` characters, a space between two
// on a line: `indent` spaces open the first line and `hanging` the others. A
// piece is never split; one too wide for any line stands alone on its own.
[[nodiscard]] std::vector<std::string> wrapPieces(const std::vector<std::string>& pieces, std::size_t width,
                                                  std::size_t indent = 0, std::size_t hanging = 0);

// Words, with a move ("D4-A1") and the points after it ("6,") made one piece.
[[nodiscard]] std::vector<std::string> movesWithPoints(const std::vector<std::string>& words);

// `text` wrapped at its spaces, each line ended by a newline; a move keeps
// its points on its line.
[[nodiscard]] std::string wrapped(const std::string& text, std::size_t width);

} // namespace brammelot::solve
