#include "options.h"

#include <gtest/gtest.h>

namespace brammelot::solve {
namespace {

TEST(Options, DefaultsToTenMovesFromTheStart)
{
    const Options o = parseOptions({});
    EXPECT_EQ(o.moves, 10);
    EXPECT_EQ(o.threads, 0);
    EXPECT_EQ(o.timeLimit, 0);
    EXPECT_FALSE(o.boardFile);
    EXPECT_FALSE(o.saveDir);
    EXPECT_FALSE(o.json);
}

TEST(Options, ReadsEveryOptionInBothSpellings)
{
    const Options o = parseOptions({"--board", "b.txt", "--moves=7", "--threads", "3", "--time-limit=2.5",
                                    "--save", "out", "--json"});
    EXPECT_EQ(o.boardFile, "b.txt");
    EXPECT_EQ(o.moves, 7);
    EXPECT_EQ(o.threads, 3);
    EXPECT_DOUBLE_EQ(o.timeLimit, 2.5);
    EXPECT_EQ(o.saveDir, "out");
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(parseOptions({"--help"}).help);
}

class OptionsReject : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(OptionsReject, WithAUsageError)
{
    EXPECT_THROW((void)parseOptions(GetParam()), UsageError);
}

INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, OptionsReject,
    ::testing::Values(std::vector<std::string>{"--moves", "0"}, std::vector<std::string>{"--moves", "11"},
                      std::vector<std::string>{"--moves", "5x"}, std::vector<std::string>{"--moves"},
                      std::vector<std::string>{"--threads", "0"}, std::vector<std::string>{"--threads", "-1"},
                      std::vector<std::string>{"--time-limit", "0"}, std::vector<std::string>{"--time-limit", "nan"},
                      std::vector<std::string>{"--time-limit", "inf"}, std::vector<std::string>{"--save", ""},
                      std::vector<std::string>{"--json=yes"}, std::vector<std::string>{"--frobnicate"},
                      std::vector<std::string>{"board.txt"}));

} // namespace
} // namespace brammelot::solve
