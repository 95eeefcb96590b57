/*
 * Builds a JSON string literal from arbitrary bytes. jsonString walks the text, escaping quotes,
 * backslashes and control characters, and asks utf8Length about each byte from 0x80 up; a valid
 * sequence is copied whole, anything else replaced.
 */
#include "json_text.h"

#include <cstdio>

namespace brammelot {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // Bounds for the second byte only, narrowed below for certain lead bytes; later bytes always
    // range from 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must stand first, as it keeps byte(1) and the loop below from reading past
    // the end.
    if (i + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += text[i++];
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(byte));
            out += escaped;
            ++i;
        } else if (byte < 0x80) {
            out += text[i++];
        } else if (const std::size_t length = utf8Length(text, i)) {
            out += text.substr(i, length);
            i += length;
        } else {
            out += "\\uFFFD";
            ++i;
        }
    }
    return out + "\"";
}

} // namespace brammelot
