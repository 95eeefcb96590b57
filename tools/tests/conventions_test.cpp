/*
 * Runs the built command-line programs as separate processes and compares their exit codes,
 * standard output and standard error with fixed texts. The build passes in the program paths: the
 * Conventions tests run on each of them, while the other two suites name a program in each case
 * and skip it when builtProgram finds none. Everything goes through run, which builds a shell
 * command line, so the arguments in the case tables are shell text. Most messages are compared
 * whole, so a changed word or newline in a program fails here.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;
using brammelot::testing::Outcome;
using brammelot::testing::runCommand;

// The programs under test, as the build lists them.
std::vector<fs::path> programs()
{
    // The list is split at colons, so a path that itself contains one would come out as two
    // programs.
    std::vector<fs::path> paths;
    std::istringstream list(BRAMMELOT_PROGRAMS);
    for (std::string path; std::getline(list, path, ':');)
        paths.emplace_back(path);
    return paths;
}

// The program of that name, when the build made it.
std::optional<fs::path> builtProgram(const std::string& name)
{
    for (const fs::path& program : programs()) {
        if (program.filename() == name)
            return program;
    }
    return std::nullopt;
}

Outcome run(const fs::path& program, const std::string& args)
{
    // Only the program's path is quoted. The arguments reach the shell as they are, which lets a
    // case pass '' as an empty argument or add a redirection; a path containing an apostrophe
    // would break the quoting.
    return runCommand("'" + program.string() + "' " + args);
}

// A test name from any text: letters and digits kept, runs of the rest one "_".
std::string identifier(const std::string& text)
{
    // "brammelot-solve --save ''" becomes "brammelot_solve_save". Cases that differ only in
    // punctuation, such as "--moves 2" and "--moves=2", would get the same name, and GoogleTest
    // needs the names within a suite to be unique.
    std::string name;
    for (const char c : text) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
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
    // The file name doubles as the name the program is expected to print in its messages, so a
    // renamed binary must also change what it prints.
    [[nodiscard]] std::string name() const { return GetParam().filename().string(); }
    [[nodiscard]] std::string tryHelp() const { return "Try '" + name() + " --help' for more information.\n"; }
};

// --help and --version on standard output, exit 0, and nothing else done.
TEST_P(Conventions, HelpAndVersion)
{
    const Outcome help = run(GetParam(), "--help");
    EXPECT_EQ(help.status, 0);
    // Help is only searched for fragments, so its wording can grow freely, while the version line
    // below must match to the last character.
    EXPECT_NE(help.out.find("Usage: " + name() + " [OPTIONS]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const Outcome version = run(GetParam(), "--version");
    EXPECT_EQ(version.status, 0);
    // BRAMMELOT_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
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

// The values come from the build's list, so a program added there gets both tests above without a
// change here.
INSTANTIATE_TEST_SUITE_P(Programs, Conventions, ::testing::ValuesIn(programs()),
                         [](const auto& p) { return identifier(p.param.filename().string()); });

struct Refusal {
    std::string program;
    std::string args;
    std::string message; // the first line after "program: "
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Refusal.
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
    const auto program = builtProgram(r.program);
    if (!program)
        GTEST_SKIP() << r.program << " is not built";
    const Outcome o = run(*program, r.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, r.program + ": " + r.message + "\nTry '" + r.program + " --help' for more information.\n");
}

// The cases cover values given both after "=" and as a separate word. "--time-limit -3" expects
// the -3 to be read as the value and not as an option, and after a bare "--" even "--moves" counts
// as an argument.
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

struct LostOutput {
    std::string program;
    std::string args; // "FOLDER" stands for an empty folder
    // brammelot-check is expected to end with 2 when it was checking a folder but with 1 for
    // --help; the other programs end with 1 in all their cases.
    int status;
};

void PrintTo(const LostOutput& l, std::ostream* os)
{
    *os << l.program << ' ' << l.args;
}

class ReportsLostOutput : public ::testing::TestWithParam<LostOutput> {};

// Output that cannot be written is reported with the system's reason and a
// failing exit code, never lost in silence.
TEST_P(ReportsLostOutput, WithTheSystemsReason)
{
    const LostOutput& l = GetParam();
    const auto program = builtProgram(l.program);
    if (!program)
        GTEST_SKIP() << l.program << " is not built";
    std::string folder = (fs::temp_directory_path() / "conventions-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending, so folder must be a writable
    // string and holds the real path only after this call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::string args = l.args;
    if (const auto at = args.find("FOLDER"); at != std::string::npos)
        args.replace(at, 6, "'" + folder + "'");

    // On Linux each write to /dev/full fails for lack of space, which fixes the reason expected
    // below. Only standard output is redirected, so the report on standard error can still be
    // read.
    const Outcome o = run(*program, args + " >/dev/full");
    // remove deletes a folder only when it is empty and throws otherwise, so the test also fails
    // if the program left something in it.
    fs::remove(folder);
    EXPECT_EQ(o.status, l.status);
    EXPECT_EQ(o.err, l.program + ": write error: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportsLostOutput,
    ::testing::Values(LostOutput{"brammelot-solve", "--moves 2", 1}, LostOutput{"brammelot-solve", "--moves 1 --json", 1},
                      LostOutput{"brammelot-check", "FOLDER", 2}, LostOutput{"brammelot-check", "--json FOLDER", 2},
                      LostOutput{"brammelot-solve", "--version", 1}, LostOutput{"brammelot-check", "--help", 1},
                      LostOutput{"brammelot-solve-bench", "--help", 1}),
    [](const auto& p) { return identifier(p.param.program + " " + p.param.args); });

} // namespace
