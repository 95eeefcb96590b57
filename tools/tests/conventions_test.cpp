#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brammelot::testing::Outcome;
using brammelot::testing::runCommand;

// The programs under test, as the build lists them.
std::vector<fs::path> programs()
{
    std::vector<fs::path> paths;
    std::istringstream list(BRAMMELOT_PROGRAMS);
    for (std::string path; std::getline(list, path, ':');)
        paths.emplace_back(path);
    return paths;
}

Outcome run(const fs::path& program, const std::string& args)
{
    return runCommand("'" + program.string() + "' " + args);
}

// A test name from any text: letters and digits kept, runs of the rest one "_".
std::string identifier(const std::string& text)
{
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

class Conventions : public ::testing::TestWithParam<fs::path> {
protected:
    [[nodiscard]] std::string name() const { return GetParam().filename().string(); }
    [[nodiscard]] std::string tryHelp() const { return "Try '" + name() + " --help' for more information.\n"; }
};

// --help and --version on standard output, exit 0, and nothing else done.
TEST_P(Conventions, HelpAndVersion)
{
    const Outcome help = run(GetParam(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: " + name() + " [OPTIONS]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = run(GetParam(), "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, name() + " (Brammelot) " BRAMMELOT_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// Words every program refuses alike.
TEST_P(Conventions, RefusesUnknownOptions)
{
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"-x", "unknown option '-x'"},
        {"--help=yes", "option '--help' takes no value"},
    };
    for (const auto& c : cases) {
        const Outcome o = run(GetParam(), c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_EQ(o.err, name() + ": " + c.message + "\n" + tryHelp()) << c.args;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Conventions, ::testing::ValuesIn(programs()),
                         [](const auto& p) { return identifier(p.param.filename().string()); });

struct Refusal {
    std::string program;
    std::string args;
    std::string message; // the first line after "program: "
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.program << ' ' << r.args;
}

class Refuses : public ::testing::TestWithParam<Refusal> {};

// A usage error is one line naming what is wrong and one pointing to --help,
// on standard error, exit 2; an option and an argument are told apart.
TEST_P(Refuses, WithOneLineAndAPointerToHelp)
{
    const Refusal& r = GetParam();
    const std::vector<fs::path> built = programs();
    const auto program
        = std::find_if(built.begin(), built.end(), [&](const fs::path& p) { return p.filename() == r.program; });
    if (program == built.end())
        GTEST_SKIP() << r.program << " is not built";
    const Outcome o = run(*program, r.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, r.program + ": " + r.message + "\nTry '" + r.program + " --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refuses,
    ::testing::Values(
        Refusal{"brammelot-solve", "board.txt", "unexpected argument 'board.txt'"},
        Refusal{"brammelot-solve", "--json -- --moves", "unexpected argument '--moves'"},
        Refusal{"brammelot-solve", "--moves", "option '--moves' needs a value"},
        Refusal{"brammelot-solve", "--moves 12", "--moves: '12' is not a whole number from 1 to 10"},
        Refusal{"brammelot-solve", "--threads=0", "--threads: '0' is not a whole number from 1 to 256"},
        Refusal{"brammelot-solve", "--time-limit -3", "--time-limit: '-3' is not a number of seconds above 0"},
        Refusal{"brammelot-solve", "--save ''", "--save: needs a folder"},
        Refusal{"brammelot-solve", "--json=yes", "option '--json' takes no value"},
        Refusal{"brammelot-solve-bench", "5", "unexpected argument '5'"},
        Refusal{"brammelot-solve-bench", "--only 11", "--only: '11' is not a whole number from 1 to 10"},
        Refusal{"brammelot-solve-bench", "--limit 0", "--limit: '0' is not a number of seconds above 0"},
        Refusal{"brammelot-solve-bench", "--repeat", "option '--repeat' needs a value"},
        Refusal{"brammelot-check", "", "no file or folder given"},
        Refusal{"brammelot-check", "--json", "no file or folder given"},
        Refusal{"brammelot-check", "--frobnicate bm18.txt", "unknown option '--frobnicate'"}),
    [](const auto& p) { return identifier(p.param.program + " " + p.param.args); });

} // namespace
