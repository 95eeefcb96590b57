/*
 * Runs a small program's command line through followConventions() and parse() with temporary files
 * in place of standard output and error, then compares the exit code, the texts and the option
 * values. parseWith() does the setup for the good cases and for the table of refusals; the last
 * test calls usageError() directly.
 */
#include "command_line.h"

#include "program_run.h"

#include <CLI/CLI.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brammelot::cli {
namespace {

using testing::readBack;

// A program with one option of each kind the companions use.
struct Parsed {
    // Empty when parse() tells the program to go on.
    std::optional<int> exitCode;
    std::string out;
    std::string err;
    int count = 0;
    double seconds = 0;
    std::string folder;
    bool flag = false;
};

Parsed parseWith(const std::vector<std::string>& args)
{
    Parsed parsed;
    CLI::App app("Tries the conventions.", "prog");
    // Comes before the options below so that they take over its defaults; otherwise "--flag=yes"
    // would be accepted as a value for the flag.
    followConventions(app);
    app.add_option("--count", parsed.count)->check(wholeNumber(1, 9));
    app.add_option("--seconds", parsed.seconds)->check(secondsAboveZero());
    app.add_option("--folder", parsed.folder)->check(notEmpty("a folder"));
    app.add_flag("--flag", parsed.flag);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    parsed.exitCode = parse(app, args, out, err);
    // readBack() rewinds before it reads and closes the file afterwards, so each stream is read
    // once.
    parsed.out = readBack(out);
    parsed.err = readBack(err);
    return parsed;
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings)
{
    // The value follows as its own word or after '='; "a b" shows that a space inside one word
    // survives.
    const Parsed p = parseWith({"--count", "3", "--seconds=0.5", "--folder=a b", "--flag"});
    EXPECT_EQ(p.exitCode, std::nullopt) << p.err;
    EXPECT_EQ(p.count, 3);
    EXPECT_DOUBLE_EQ(p.seconds, 0.5);
    EXPECT_EQ(p.folder, "a b");
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.out + p.err, "");
}

// Help and version go to standard output and end the program with 0.
TEST(CommandLine, HelpAndVersionOnStandardOutput)
{
    for (const char* help : {"--help", "-h"}) {
        // The valid option before the help flag must not keep help from being shown.
        const Parsed p = parseWith({"--count", "3", help});
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_NE(p.out.find("Usage: prog [OPTIONS]"), std::string::npos) << p.out;
        EXPECT_NE(p.out.find("--count"), std::string::npos) << p.out;
        EXPECT_EQ(p.err, "");
    }
    const Parsed p = parseWith({"--version"});
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.out, "prog (Brammelot) " BRAMMELOT_VERSION "\n");
    EXPECT_EQ(p.err, "");
}

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::string message; // the first line after "prog: "
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.what;
}

// The leading :: is needed, as plain testing here is brammelot::testing, where readBack() lives.
class CommandLineRefuses : public ::testing::TestWithParam<Refusal> {};

// A usage error is one line saying what is wrong, one line pointing to
// --help, both on standard error, and exit code 2.
TEST_P(CommandLineRefuses, WithOneLineAndAPointerToHelp)
{
    const Parsed p = parseWith(GetParam().args);
    EXPECT_EQ(p.exitCode, 2);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "prog: " + GetParam().message + "\nTry 'prog --help' for more information.\n");
}

// The cases reach different checks. "--folder=" is refused by CLI11 and worded by mismatch(),
// while an empty word after "--folder" counts as a value and is refused by notEmpty(). "-1" after
// "--count" is also taken as a value, so the range check names it. Words after "--" are arguments
// even with a dash. Each name becomes part of a test's name, so it holds only letters, digits and
// underscores and is used once.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        Refusal{"unknown_option", {"--count", "2", "--fast"}, "unknown option '--fast'"},
        Refusal{"unknown_short_option", {"-x"}, "unknown option '-x'"},
        Refusal{"stray_argument", {"board.txt"}, "unexpected argument 'board.txt'"},
        Refusal{"dash_alone", {"-"}, "unexpected argument '-'"},
        Refusal{"option_after_the_end_mark", {"--", "--flag"}, "unexpected argument '--flag'"},
        Refusal{"missing_value", {"--flag", "--count"}, "option '--count' needs a value"},
        Refusal{"value_for_a_flag", {"--flag=yes"}, "option '--flag' takes no value"},
        Refusal{"above_range", {"--count", "10"}, "--count: '10' is not a whole number from 1 to 9"},
        Refusal{"below_range", {"--count=0"}, "--count: '0' is not a whole number from 1 to 9"},
        Refusal{"not_a_number", {"--count", "3x"}, "--count: '3x' is not a whole number from 1 to 9"},
        Refusal{"negative", {"--count", "-1"}, "--count: '-1' is not a whole number from 1 to 9"},
        Refusal{"zero_seconds", {"--seconds", "0"}, "--seconds: '0' is not a number of seconds above 0"},
        Refusal{"infinite_seconds", {"--seconds", "inf"}, "--seconds: 'inf' is not a number of seconds above 0"},
        Refusal{"no_number_seconds", {"--seconds", "nan"}, "--seconds: 'nan' is not a number of seconds above 0"},
        Refusal{"empty_value", {"--folder="}, "option '--folder' needs a value"},
        Refusal{"empty_folder", {"--folder", ""}, "--folder: needs a folder"}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(CommandLine, UsageErrorFoundAfterParsing)
{
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(usageError("prog", "no file given", err), 2);
    EXPECT_EQ(readBack(err), "prog: no file given\nTry 'prog --help' for more information.\n");
}

} // namespace
} // namespace brammelot::cli
