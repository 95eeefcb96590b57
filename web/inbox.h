#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace brammelot::web {

// A whole game's moves take 59 characters; room to spare, and no more.
inline constexpr std::size_t kLongestMovesText = 256;

// Where the page writes a text it hands in, straight into the core's memory
// (page/inbox.js). Handed as a "string", ccall would put it on the core's
// stack, and a long one ran past it into the rest of the core. One byte more
// than the longest text read, so a longer one shows as such.
template <std::size_t Longest>
class Inbox {
public:
    [[nodiscard]] char* room() { return room_.data(); }
    [[nodiscard]] static constexpr int size() { return static_cast<int>(Longest + 1); }

    // The first `length` bytes written; all of the room when the page's text
    // went on past it (`cut`), which a reader refuses for its length alone.
    [[nodiscard]] std::string_view text(int length, int cut) const
    {
        const std::size_t wanted = cut != 0 ? room_.size() : static_cast<std::size_t>(std::max(length, 0));
        return {room_.data(), std::min(wanted, room_.size())};
    }

private:
    std::array<char, Longest + 1> room_{};
};

} // namespace brammelot::web
