#include "program.h"

#include "memory_game.h"
#include "move_log.h"
#include "result_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace brammelot::solve {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

std::string contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

Outcome run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Outcome r;
    r.code = runProgram(args, out, err);
    r.out = contents(out);
    r.err = contents(err);
    return r;
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "solve-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// --save writes, byte for byte, what the game's "Save" writes after the
// printed moves are clicked on a fresh game.
TEST(Program, SavesTheFileTheGameWritesAfterThePrintedMoves)
{
    TempDir solved, played;
    const Outcome r = run({"--moves", "3", "--threads", "2", "--save", solved.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;

    MemoryGame game;
    const std::regex moveLine(R"(  ([A-I][1-9])-([A-I][1-9]) (\d+)\n)");
    int moves = 0;
    for (auto m = std::sregex_iterator(r.out.begin(), r.out.end(), moveLine); m != std::sregex_iterator(); ++m) {
        const std::string from = (*m)[1];
        const std::string to = (*m)[2];
        game.move({from[0] - 'A' + 1, from[1] - '0'}, {to[0] - 'A' + 1, to[1] - '0'});
        ++moves;
        ASSERT_EQ(readMove(game.log, moves).points, (*m)[3].str());
    }
    ASSERT_EQ(moves, 3);
    EXPECT_NE(r.out.find("score: " + game.label2.caption() + " (optimal)\n"), std::string::npos) << r.out;

    const std::string expected = saveMoveLog(game.log, played.path().string() + "/", game.label2.caption());
    const fs::path saved = solved.path() / fs::path(expected).filename();
    ASSERT_TRUE(fs::exists(saved)) << r.out;
    EXPECT_EQ(fileBytes(saved), fileBytes(expected));
    EXPECT_EQ(fs::file_size(saved), 65U);
    EXPECT_NE(r.out.find("saved: " + saved.string()), std::string::npos) << r.out;
}

TEST(Program, AnswersInJson)
{
    const Outcome r = run({"--moves", "1", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(\{"moves": 1, "score": (\d+), "optimal": true, "upper_bound": \1, )"
                                                   R"("line": \[\{"from": "[A-I][1-9]", "to": "[A-I][1-9]", "points": \1\}\], )"
                                                   R"("seconds": [0-9.]+, "nodes": \d+\}\n)")))
        << r.out;
    EXPECT_TRUE(r.err.empty()) << "no progress line when stderr is not a terminal: " << r.err;
}

TEST(Program, ReportsASaveThatFails)
{
    const Outcome r = run({"--moves", "1", "--save", "/nonexistent/folder"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot create file /nonexistent/folder/bm"), std::string::npos) << r.err;
}

struct Refusal {
    const char* what;
    std::string args; // after the program name
    std::string board; // written to the board file when not empty
    std::string message;
};

class ProgramRefuses : public ::testing::TestWithParam<Refusal> {};

// The real program: a bad command line or board file gives a clear message and exit code 2.
TEST_P(ProgramRefuses, WithExitCodeTwo)
{
    TempDir dir;
    const fs::path board = dir.path() / "board.txt";
    const fs::path err = dir.path() / "err.txt";
    if (!GetParam().board.empty())
        std::ofstream(board, std::ios::binary) << GetParam().board;
    const std::string command = std::string(BRAMMELOT_SOLVE_BINARY) + " " + GetParam().args + " --board "
                                + board.string() + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(fileBytes(err).find(GetParam().message), std::string::npos) << fileBytes(err);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, ProgramRefuses,
    ::testing::Values(Refusal{"unknown_option", "--fast", "", "unknown option '--fast'\nusage: brammelot-solve"},
                      Refusal{"moves_out_of_range", "--moves 12", "",
                              "--moves takes a whole number from 1 to 10, not '12'\nusage:"},
                      Refusal{"bad_stone", "", ".........\n..x......\n",
                              "board.txt, line 2, column 3: 'x' is neither a stone"},
                      Refusal{"missing_board", "", "", "cannot read the board file"}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace
} // namespace brammelot::solve
