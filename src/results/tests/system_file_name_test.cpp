/*
 * Runs systemFileName over typed names and the names expected for the system, with the folder
 * separator passed in, so that the rules for both kinds of system are checked wherever the tests
 * run.
 */
#include "system_file_name.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brammelot {
namespace {

struct SystemNameCase {
    const char* name;
    char separator;
    std::string typed;
    std::string systemName;
    friend void PrintTo(const SystemNameCase& c, std::ostream* os)
    {
        *os << "'" << c.separator << "' \"" << c.typed << '"';
    }
};

class SystemFileNameTest : public ::testing::TestWithParam<SystemNameCase> {};

// Where folders are separated by "/", a typed "\" separates them too; where
// they are separated by "\", the name goes to the system as built.
TEST_P(SystemFileNameTest, MapsBackslashesOnlyWhereTheSeparatorIsSlash)
{
    // Bound by position, so the order must match the fields of SystemNameCase.
    const auto& [name, separator, typed, systemName] = GetParam();
    EXPECT_EQ(systemFileName(typed, separator), systemName);
}

// With '/' the name /tmp/a\b/bm3.txt becomes /tmp/a/b/bm3.txt; with '\' the slashes of
// c:/games/bm18.txt stay, so the mapping goes one way only. The bytes of UTF-8 letters pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Names, SystemFileNameTest,
    ::testing::Values(
        SystemNameCase{"SlashDefaultPath", '/', "c:\\windows\\desktop\\brammelot\\results\\bm0.txt",
                       "c:/windows/desktop/brammelot/results/bm0.txt"},
        SystemNameCase{"SlashMixed", '/', "/tmp/a\\b/bm3.txt", "/tmp/a/b/bm3.txt"},
        SystemNameCase{"SlashBareName", '/', "bm18.txt", "bm18.txt"},
        SystemNameCase{"SlashNotAscii", '/', "\xc3\xa9\\bm1.txt", "\xc3\xa9/bm1.txt"},
        SystemNameCase{"BackslashDefaultPath", '\\', "c:\\windows\\desktop\\brammelot\\results\\bm0.txt",
                       "c:\\windows\\desktop\\brammelot\\results\\bm0.txt"},
        SystemNameCase{"BackslashKeepsSlashes", '\\', "c:/games/bm18.txt", "c:/games/bm18.txt"}),
    CaseName{});

} // namespace
} // namespace brammelot
