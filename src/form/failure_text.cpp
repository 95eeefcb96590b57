/*
 * Closes a message with a full stop; an empty one, or one ending in '!' (33, below 46 for '.'),
 * stays as it is.
 */
#include "failure_text.h"

namespace brammelot {

std::string failureText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace brammelot
