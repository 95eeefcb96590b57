#include "json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brammelot::cli {
namespace {

struct BytesCase {
    const char* what;
    std::string bytes;
    std::string read; // what a JSON reader gets back
};

void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.what;
}

class JsonTextOfBytes : public ::testing::TestWithParam<BytesCase> {};

// Paths are bytes; what comes out is always valid JSON that reads back as the
// same text, with U+FFFD where the bytes were not UTF-8.
TEST_P(JsonTextOfBytes, ReadsBackAsValidText)
{
    const std::string text = jsonText(Json{{"path", GetParam().bytes}});
    ASSERT_TRUE(Json::accept(text)) << text;
    EXPECT_EQ(Json::parse(text)["path"], GetParam().read);
}

const std::string kReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextOfBytes,
    ::testing::Values(
        BytesCase{"plain", "bm18.txt", "bm18.txt"},
        BytesCase{"quotes_and_backslash", "a\"b\\c", "a\"b\\c"},
        BytesCase{"control_bytes", "line\nbreak\x01", "line\nbreak\x01"},
        BytesCase{"utf8", "r\xC3\xA9sultats/\xE2\x82\xAC\xF0\x9F\x8E\xB2", "r\xC3\xA9sultats/\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
        BytesCase{"latin1", "latin1 \xE9t\xE9", "latin1 " + kReplacement + "t" + kReplacement},
        BytesCase{"cut_short", "cut \xE2\x82", "cut " + kReplacement},
        BytesCase{"overlong", "overlong \xC0\xAF", "overlong " + kReplacement + kReplacement},
        BytesCase{"surrogate", "surrogate \xED\xA0\x80", "surrogate " + kReplacement + kReplacement + kReplacement}),
    [](const auto& p) { return std::string(p.param.what); });

// Keys keep the order they were set in, and numbers stay numbers.
TEST(JsonText, KeepsKeyOrderAndNumbers)
{
    EXPECT_EQ(jsonText(Json{{"score", 94}, {"optimal", true}, {"name_score", nullptr}}),
              "{\n  \"score\": 94,\n  \"optimal\": true,\n  \"name_score\": null\n}\n");
}

} // namespace
} // namespace brammelot::cli
