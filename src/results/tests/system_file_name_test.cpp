#include "system_file_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brammelot {
namespace {

struct SystemNameCase {
    char separator;
    std::string name;
    std::string systemName;
    friend void PrintTo(const SystemNameCase& c, std::ostream* os)
    {
        *os << "'" << c.separator << "' \"" << c.name << '"';
    }
};

class SystemFileNameTest : public ::testing::TestWithParam<SystemNameCase> {};

// Where folders are separated by "/", a typed "\" separates them too; where
// they are separated by "\", the name goes to the system as built.
TEST_P(SystemFileNameTest, MapsBackslashesOnlyWhereTheSeparatorIsSlash)
{
    const auto& [separator, name, systemName] = GetParam();
    EXPECT_EQ(systemFileName(name, separator), systemName);
}

INSTANTIATE_TEST_SUITE_P(Names, SystemFileNameTest,
    ::testing::Values(
        SystemNameCase{'/', "c:\\windows\\desktop\\brammelot\\results\\bm0.txt",
                       "c:/windows/desktop/brammelot/results/bm0.txt"},
        SystemNameCase{'/', "/tmp/a\\b/bm3.txt", "/tmp/a/b/bm3.txt"},
        SystemNameCase{'/', "bm18.txt", "bm18.txt"},
        SystemNameCase{'/', "\xc3\xa9\\bm1.txt", "\xc3\xa9/bm1.txt"},
        SystemNameCase{'\\', "c:\\windows\\desktop\\brammelot\\results\\bm0.txt",
                       "c:\\windows\\desktop\\brammelot\\results\\bm0.txt"},
        SystemNameCase{'\\', "c:/games/bm18.txt", "c:/games/bm18.txt"}));

} // namespace
} // namespace brammelot
