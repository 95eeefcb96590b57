/*
 * Looks a browser's key name up in a fixed table of eight by exact, case-sensitive comparison;
 * "home" or "Enter" matches no entry and comes back as nullopt, as does an empty name.
 */
#include "key_names.h"

#include <array>
#include <utility>

namespace brammelot::web {

std::optional<GridKey> gridKeyNamed(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, GridKey>, 8> kNames{{
        {"ArrowLeft", GridKey::Left},
        {"ArrowRight", GridKey::Right},
        {"ArrowUp", GridKey::Up},
        {"ArrowDown", GridKey::Down},
        {"Home", GridKey::Home},
        {"End", GridKey::End},
        {"PageUp", GridKey::PageUp},
        {"PageDown", GridKey::PageDown},
    }};
    for (const auto& [known, key] : kNames) {
        if (known == name)
            return key;
    }
    return std::nullopt;
}

} // namespace brammelot::web
