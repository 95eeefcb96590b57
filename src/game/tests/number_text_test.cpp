/*
 * Checks that numberText and numberValue undo each other for plain decimal text, and that
 * numberValue throws on text that is not a number.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace brammelot {
namespace {

TEST(NumberText, RoundTripsPlainDecimal)
{
    for (const std::int32_t n : {0, 1, 9, 10, 25, 250, -7, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(numberValue(numberText(n)), n);
    }
    EXPECT_EQ(numberText(19), "19");
    EXPECT_EQ(numberText(-3), "-3");
}

TEST(NumberText, RejectsWhatIsNotANumber)
{
    // 2147483648 is one above the largest std::int32_t, so overflow must throw, not wrap.
    for (const char* bad : {"", " 1", "1 ", "x", "1.5", "2147483648"})
        EXPECT_THROW((void)numberValue(bad), std::invalid_argument) << '"' << bad << '"';
}

} // namespace
} // namespace brammelot
