#include "options.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace brammelot::solve {
namespace {

// Reads a command line that must be accepted; nothing is written for it.
Options accepted(const std::vector<std::string>& args)
{
    Options options;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(readOptions(args, options, out, err), std::nullopt);
    EXPECT_EQ(std::ftell(out) + std::ftell(err), 0);
    std::fclose(out);
    std::fclose(err);
    return options;
}

TEST(Options, DefaultsToTenMovesFromTheStart)
{
    const Options o = accepted({});
    EXPECT_EQ(o.moves, 10);
    EXPECT_EQ(o.threads, 0);
    EXPECT_EQ(o.timeLimit, 0);
    EXPECT_FALSE(o.boardFile);
    EXPECT_FALSE(o.saveDir);
    EXPECT_FALSE(o.json);
}

TEST(Options, ReadsEveryOptionInBothSpellings)
{
    const Options o = accepted({"--board", "b.txt", "--moves=7", "--threads", "3", "--time-limit=2.5", "--save",
                                "out", "--json"});
    EXPECT_EQ(o.boardFile, "b.txt");
    EXPECT_EQ(o.moves, 7);
    EXPECT_EQ(o.threads, 3);
    EXPECT_DOUBLE_EQ(o.timeLimit, 2.5);
    EXPECT_EQ(o.saveDir, "out");
    EXPECT_TRUE(o.json);
    EXPECT_EQ(accepted({"--board", "-"}).boardFile, "-");
}

// A review's table width: 20 to 1000 columns, and only for a review.
TEST(Options, ReadsTheTablesWidthForAReviewOnly)
{
    EXPECT_EQ(accepted({"--review", "g.txt"}).width, 0);
    EXPECT_EQ(accepted({"--review", "g.txt", "--width", "20"}).width, 20);
    EXPECT_EQ(accepted({"--review", "g.txt", "--width=1000"}).width, 1000);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--review", "g.txt", "--width", "19"},
             {"--review", "g.txt", "--width", "1001"},
             {"--review", "g.txt", "--width", "wide"},
             {"--width", "80"}}) {
        Options options;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        EXPECT_EQ(readOptions(args, options, out, err), 2) << args.back();
        EXPECT_GT(std::ftell(err), 0) << args.back();
        std::fclose(out);
        std::fclose(err);
    }
}

} // namespace
} // namespace brammelot::solve
