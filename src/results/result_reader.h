#pragma once

#include "move_log.h"
#include "square.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot {

// Ten played lines of 8 characters, each with its CR LF: no result file is longer.
inline constexpr std::size_t kLongestResultFile = 100;

// What is wrong with a result file, and on which line; line 0 is the file as a whole.
struct ResultFault {
    int line = 0;
    std::string reason;
    bool operator==(const ResultFault&) const = default;
};

// "line 4: <reason>", or the bare reason when no line is to blame.
[[nodiscard]] std::string describeFault(const ResultFault& fault);

struct ResultRead {
    std::vector<LoggedMove> moves; // the played lines, in file order
    std::optional<ResultFault> fault;
};

// Reads a result file's bytes as far as their form goes: at most 100 bytes of
// plain ASCII, ten lines ended by CR LF, each played or unplayed, played lines
// first. Whether the moves are legal is for a replay to say.
[[nodiscard]] ResultRead readResultText(std::string_view bytes);

// The square a cell name such as "C4" stands for.
[[nodiscard]] std::optional<Square> squareNamed(std::string_view name);

// The score text of a name "bm<score>.txt", the score being decimal digits;
// nothing for any other name.
[[nodiscard]] std::optional<std::string> scoreInFileName(std::string_view fileName);

} // namespace brammelot
