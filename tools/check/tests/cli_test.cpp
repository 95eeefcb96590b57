#include "json_text.h"
#include "program_run.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brammelot::testing {
namespace {

namespace fs = std::filesystem;

const std::string kGenuine25 = "E3 E1 1 \r\nG5 E3 5 \r\nD3 A3 7 \r\nE4 E9 12\r\n"
                               "   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";
const std::string kGenuine18 = "D3 A3 7 \r\nE6 E1 11\r\n"
                               "   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";
const std::string kNoMoves = "   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";

// Runs the real program; `args` go through the shell as written.
class Cli : public ::testing::Test {
protected:
    Outcome run(const std::string& args)
    {
        return runCommand("'" BRAMMELOT_CHECK_BINARY "' " + args);
    }
    std::string in(const std::string& name) const { return "'" + (folder.path() / name).string() + "'"; }
    std::string at(const std::string& name) const { return (folder.path() / name).string(); }

    TempFolder folder;
};

// A folder prints a verdict per .txt file in name order, then the valid ones
// best first, ties sharing a place; other files and subfolders are left alone.
TEST_F(Cli, FolderRanksValidFilesBestFirst)
{
    folder.write("bm25.txt", kGenuine25);
    folder.write("bm18.txt", kGenuine18);
    folder.write("bob.txt", kGenuine18);
    folder.write("bm24.txt", kGenuine25);
    folder.write("alice.txt", kNoMoves);
    folder.write("notes.md", "not a result file");
    fs::create_directory(folder.path() / "old.txt");

    const Outcome o = run(in(""));
    const std::string dir = folder.path().string() + "/";
    EXPECT_EQ(o.out, "OK 0 " + dir + "alice.txt (the name carries no score)\n"
                     "OK 18 " + dir + "bm18.txt\n"
                     "INVALID " + dir + "bm24.txt: the name says 24 but the moves score 25\n"
                     "OK 25 " + dir + "bm25.txt\n"
                     "OK 18 " + dir + "bob.txt (the name carries no score)\n"
                     "\nRanking of " + dir + ":\n"
                     "  1. 25 " + dir + "bm25.txt\n"
                     "  2. 18 " + dir + "bm18.txt\n"
                     "  2. 18 " + dir + "bob.txt\n"
                     "  4. 0 " + dir + "alice.txt\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 1);
}

// 0 all valid, 1 some invalid, 2 a usage error or a path that cannot be read,
// which wins over an invalid file and names the path with the system's reason.
TEST_F(Cli, ExitCodes)
{
    folder.write("bm25.txt", kGenuine25);
    folder.write("bm24.txt", kGenuine25);

    Outcome o = run(in("bm25.txt"));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "OK 25 " + at("bm25.txt") + "\n");

    o = run(in("bm25.txt") + " " + in("bm24.txt"));
    EXPECT_EQ(o.status, 1);

    o = run(in("bm24.txt") + " " + in("missing.txt"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "brammelot-check: " + at("missing.txt") + ": No such file or directory\n");
    EXPECT_EQ(o.out, "INVALID " + at("bm24.txt") + ": the name says 24 but the moves score 25\n");

    ASSERT_EQ(mkfifo(at("pipe.txt").c_str(), 0600), 0);
    o = run(in("pipe.txt"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "brammelot-check: " + at("pipe.txt") + ": not a regular file or folder\n");
}

// A folder with no result file gives its ranking alone, with no blank line
// before it; blank lines only part what follows.
TEST_F(Cli, EmptyFoldersPrintNoStrayBlankLine)
{
    fs::create_directory(folder.path() / "a");
    fs::create_directory(folder.path() / "b");

    Outcome o = run(in("a"));
    EXPECT_EQ(o.out, "Ranking of " + at("a") + ": no valid result files\n");
    EXPECT_EQ(o.status, 0);

    o = run(in("a") + " " + in("b"));
    EXPECT_EQ(o.out, "Ranking of " + at("a") + ": no valid result files\n\nRanking of " + at("b")
                         + ": no valid result files\n");
}

// One JSON object: verdicts, rankings and unreadable paths; snake_case keys,
// numbers as numbers, and null for what a file does not have.
TEST_F(Cli, Json)
{
    folder.write("bm18.txt", kGenuine18);
    folder.write("bm19.txt", kGenuine18);
    folder.write("x\"y.txt", "");
    const std::string dir = folder.path().string() + "/";

    const Outcome o = run("--json " + in("") + " " + in("gone"));
    EXPECT_EQ(o.status, 2);
    ASSERT_TRUE(cli::Json::accept(o.out)) << o.out;
    const cli::Json expected = {
        {"files",
         {{{"path", dir + "bm18.txt"}, {"valid", true}, {"score", 18}, {"name_score", 18}, {"reason", nullptr}},
          {{"path", dir + "bm19.txt"},
           {"valid", false},
           {"score", 18},
           {"name_score", 19},
           {"reason", "the name says 19 but the moves score 18"}},
          {{"path", dir + "x\"y.txt"},
           {"valid", false},
           {"score", nullptr},
           {"name_score", nullptr},
           {"reason", "the file is empty"}}}},
        {"rankings",
         {{{"folder", dir}, {"ranking", {{{"place", 1}, {"score", 18}, {"path", dir + "bm18.txt"}}}}}}},
        {"unreadable", {{{"path", at("gone")}, {"reason", "No such file or directory"}}}}};
    EXPECT_EQ(cli::Json::parse(o.out), expected) << o.out;
    EXPECT_EQ(o.err, "brammelot-check: " + at("gone") + ": No such file or directory\n");
}

// Hostile files get a reason each: a huge file is refused after 101 bytes, a
// name with a line break stays on one output line.
TEST_F(Cli, HostileFiles)
{
    const fs::path huge = folder.write("bm1.txt", "");
    fs::resize_file(huge, std::uintmax_t{1} << 34); // sparse: 16 GiB costs nothing to make
    folder.write("two\nlines.txt", kGenuine18);
    folder.write("binary.txt", std::string("\0\x01\x02\xFF\r\n", 6));

    const Outcome o = run(in(""));
    const std::string dir = folder.path().string() + "/";
    EXPECT_EQ(o.out, "INVALID " + dir + "binary.txt: line 1: byte 4 (0xFF) is not plain ASCII (the name carries no score)\n"
                     "INVALID " + dir + "bm1.txt: the file is longer than 100 bytes\n"
                     "OK 18 " + dir + "two\\x0Alines.txt (the name carries no score)\n"
                     "\nRanking of " + dir + ":\n"
                     "  1. 18 " + dir + "two\\x0Alines.txt\n");
    EXPECT_EQ(o.status, 1);
}

// Thousands of files are checked one at a time, each once.
TEST_F(Cli, ThousandsOfFiles)
{
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i)
        folder.write("game" + std::to_string(i) + ".txt", i % 2 ? kGenuine18 : kGenuine25);

    const Outcome o = run(in(""));
    EXPECT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    int ok = 0;
    int ranked = 0;
    for (std::string line; std::getline(lines, line);) {
        ok += line.starts_with("OK ");
        ranked += line.starts_with("  ");
    }
    EXPECT_EQ(ok, kFiles);
    EXPECT_EQ(ranked, kFiles);
    EXPECT_NE(o.out.find("\n  1. 25 "), std::string::npos);
    EXPECT_NE(o.out.find("\n  1501. 18 "), std::string::npos);
}

} // namespace
} // namespace brammelot::testing
