#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace brammelot::cli {

// Keys stay in the order they were set, so the text reads as the README lists them.
using Json = nlohmann::ordered_json;

// The text of `value` as every companion writes it, ended by a line end. Paths
// are bytes and JSON is UTF-8: a byte that is not part of valid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string jsonText(const Json& value);

} // namespace brammelot::cli
