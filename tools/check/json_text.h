#pragma once

#include <string>
#include <string_view>

namespace brammelot {

// A JSON string literal, quotes included. Paths are bytes, JSON is UTF-8: a byte
// that is not part of valid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace brammelot
