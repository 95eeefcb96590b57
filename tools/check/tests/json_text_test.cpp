/*
 * Holds jsonString to its promise case by case: each input of raw bytes is paired with the exact
 * JSON literal, quotes included, that must come out.
 */
#include "json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brammelot {
namespace {

struct JsonCase {
    std::string text;
    std::string literal;
};

void PrintTo(const JsonCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.text);
}

class JsonText : public ::testing::TestWithParam<JsonCase> {};

// File names are bytes; what comes out is always a valid JSON string.
TEST_P(JsonText, QuotesAnyBytes)
{
    EXPECT_EQ(jsonString(GetParam().text), GetParam().literal);
}

INSTANTIATE_TEST_SUITE_P(Bytes, JsonText, ::testing::Values(
    JsonCase{"bm18.txt", "\"bm18.txt\""},
    JsonCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
    JsonCase{"line\nbreak\x01", "\"line\\u000Abreak\\u0001\""},
    JsonCase{"r\xC3\xA9sultats/\xE2\x82\xAC\xF0\x9F\x8E\xB2", "\"r\xC3\xA9sultats/\xE2\x82\xAC\xF0\x9F\x8E\xB2\""},
    JsonCase{"latin1 \xE9t\xE9", "\"latin1 \\uFFFDt\\uFFFD\""},
    JsonCase{"cut \xE2\x82", "\"cut \\uFFFD\\uFFFD\""},
    JsonCase{"overlong \xC0\xAF", "\"overlong \\uFFFD\\uFFFD\""},
    JsonCase{"surrogate \xED\xA0\x80", "\"surrogate \\uFFFD\\uFFFD\\uFFFD\""},
    JsonCase{"beyond \xF4\x90\x80\x80", "\"beyond \\uFFFD\\uFFFD\\uFFFD\\uFFFD\""}));

} // namespace
} // namespace brammelot
