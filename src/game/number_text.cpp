/*
 * Turns 32-bit numbers into decimal text and back, refusing text that is not wholly a number.
 */
#include "number_text.h"

#include <charconv>
#include <stdexcept>

namespace brammelot {

std::string numberText(std::int32_t value)
{
    return std::to_string(value);
}

std::int32_t numberValue(std::string_view text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // "12x" stops before `last`; a number too large for 32 bits sets `error`.
    if (text.empty() || error != std::errc() || end != last)
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

} // namespace brammelot
