#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brammelot {

// Plain decimal digits, no leading zeros, "-" in front of a negative number.
[[nodiscard]] std::string numberText(std::int32_t value);

// The value of a decimal text. Throws std::invalid_argument for anything else;
// the game only reads back texts it wrote itself, so that never happens in play.
[[nodiscard]] std::int32_t numberValue(std::string_view text);

} // namespace brammelot
