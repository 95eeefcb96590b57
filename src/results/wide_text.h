#pragma once

#include <string>
#include <string_view>

namespace brammelot::win32 {

// The game's texts are UTF-8; Windows' own are UTF-16.
[[nodiscard]] std::wstring wide(std::string_view utf8);
[[nodiscard]] std::string utf8(std::wstring_view text);

} // namespace brammelot::win32
