#pragma once

#include <string>
#include <string_view>

namespace brammelot {

// The text a failure box shows: the message, with a full stop added when it
// ends in a character whose code is above that of '.'.
[[nodiscard]] std::string failureText(std::string_view message);

} // namespace brammelot
