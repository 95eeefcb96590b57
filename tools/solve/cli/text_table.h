#pragma once

#include "review_view.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brammelot::solve {

struct TextColumn {
    std::string title;
    analysis::Align align = analysis::Align::Left;
    bool wraps = false; // its cells may go on several lines, broken at their spaces
};

// A table laid out for a terminal: its titles' lines, then each row's lines.
struct TextTable {
    std::vector<std::size_t> shown; // the columns kept, in their order
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Lays `rows` out under `columns` in lines of at most `width` characters,
// two spaces between columns, never splitting a word of a cell or a title.
// Where the table is too wide it tries, in turn: the titles' words on lines
// of their own; the wrapping columns' cells on several lines; and each of
// these again without the columns of `dropOrder`, dropped one after another.
// Where nothing fits, the narrowest of these runs over.
[[nodiscard]] TextTable fitTable(const std::vector<TextColumn>& columns,
                                 const std::vector<std::vector<std::string>>& rows, std::size_t width,
                                 const std::vector<std::size_t>& dropOrder);

} // namespace brammelot::solve
