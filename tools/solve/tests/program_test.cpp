#include "program.h"

#include "json_text.h"
#include "memory_game.h"
#include "move_log.h"
#include "program_run.h"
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

Outcome run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Outcome r;
    r.code = runProgram(args, out, err);
    r.out = testing::readBack(out);
    r.err = testing::readBack(err);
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

// One JSON object whose keys are snake_case and whose numbers are numbers.
TEST(Program, AnswersInJson)
{
    TempDir dir;
    const Outcome r = run({"--moves", "2", "--json", "--save", dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << "no progress line when stderr is not a terminal: " << r.err;
    ASSERT_TRUE(cli::Json::accept(r.out)) << r.out;
    const cli::Json answer = cli::Json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : answer.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"moves", "score", "optimal", "upper_bound", "line", "seconds", "nodes",
                                              "saved"}));
    EXPECT_EQ(answer["moves"], 2);
    EXPECT_EQ(answer["optimal"], true);
    EXPECT_EQ(answer["upper_bound"], answer["score"]);
    EXPECT_TRUE(answer["seconds"].is_number());
    EXPECT_TRUE(answer["nodes"].is_number_unsigned());
    ASSERT_EQ(answer["line"].size(), 2U);
    int points = 0;
    for (const cli::Json& move : answer["line"]) {
        EXPECT_TRUE(std::regex_match(move["from"].get<std::string>(), std::regex("[A-I][1-9]"))) << move;
        EXPECT_TRUE(std::regex_match(move["to"].get<std::string>(), std::regex("[A-I][1-9]"))) << move;
        points += move["points"].get<int>();
    }
    EXPECT_EQ(answer["score"], points);
    EXPECT_TRUE(fs::exists(answer["saved"].get<std::string>())) << answer["saved"];
    EXPECT_EQ(fs::path(answer["saved"].get<std::string>()).parent_path(), dir.path());

    const Outcome unsaved = run({"--moves", "1", "--json"});
    EXPECT_TRUE(cli::Json::parse(unsaved.out)["saved"].is_null()) << unsaved.out;
}

TEST(Program, ReportsASaveThatFails)
{
    const Outcome r = run({"--moves", "1", "--save", "/nonexistent/folder"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot create file /nonexistent/folder/bm"), std::string::npos) << r.err;
}

struct Refusal {
    const char* what;
    std::string board; // written to the board file when not empty
    std::string message;
};

class ProgramRefuses : public ::testing::TestWithParam<Refusal> {};

// The real program: a bad board file gives a clear message and exit code 2.
TEST_P(ProgramRefuses, WithExitCodeTwo)
{
    TempDir dir;
    const fs::path board = dir.path() / "board.txt";
    const fs::path err = dir.path() / "err.txt";
    if (!GetParam().board.empty())
        std::ofstream(board, std::ios::binary) << GetParam().board;
    const std::string command
        = std::string(BRAMMELOT_SOLVE_BINARY) + " --board " + board.string() + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(fileBytes(err).find(GetParam().message), std::string::npos) << fileBytes(err);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, ProgramRefuses,
    ::testing::Values(Refusal{"bad_stone", ".........\n..x......\n",
                              "board.txt, line 2, column 3: 'x' is neither a stone"},
                      Refusal{"missing_board", "", "cannot read the board file"}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace
} // namespace brammelot::solve
