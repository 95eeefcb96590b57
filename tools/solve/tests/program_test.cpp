#include "program.h"

#include "json_text.h"
#include "memory_game.h"
#include "move_log.h"
#include "program_run.h"
#include "result_file.h"
#include "result_reader.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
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

using TempDir = testing::TempFolder;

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
        const auto made = game.play({from[0] - 'A' + 1, from[1] - '0'}, {to[0] - 'A' + 1, to[1] - '0'});
        ++moves;
        ASSERT_TRUE(made) << from << "-" << to;
        ASSERT_EQ(made->points, (*m)[3].str());
    }
    ASSERT_EQ(moves, 3);
    EXPECT_NE(r.out.find("score: " + game.score() + " (optimal)\n"), std::string::npos) << r.out;

    const std::string expected = saveMoveLog(game.log, played.path().string() + "/", game.score());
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

// A save that fails loses no answer: the line is printed first, then the error.
TEST(Program, ReportsASaveThatFails)
{
    const Outcome r = run({"--moves", "1", "--save", "/nonexistent/folder"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(std::regex_match(r.err, std::regex("brammelot-solve: Cannot create file /nonexistent/folder/bm[0-9]+\\.txt: "
                                                    "No such file or directory\n")))
        << r.err;
    EXPECT_EQ(r.out.rfind("score: ", 0), 0U) << r.out;
    EXPECT_EQ(r.out.find("saved:"), std::string::npos) << r.out;
}

// "-" reads the position from standard input, as from a file.
TEST(Program, ReadsTheBoardFromStandardInput)
{
    TempDir dir;
    const fs::path board = dir.path() / "board.txt";
    std::ofstream(board, std::ios::binary) << "1.2.3.4.5\n.5.4.3.2.\n2.3.4.5.1\n.........\n12345.123\n"
                                              ".........\n.........\n.........\n.........\n";
    const std::string program = "'" BRAMMELOT_SOLVE_BINARY "' --moves 3 --threads 1 --json --board ";
    const testing::Outcome fromFile = testing::runCommand(program + "'" + board.string() + "'");
    const testing::Outcome fromInput = testing::runCommand(program + "- <'" + board.string() + "'");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    const cli::Json a = cli::Json::parse(fromFile.out);
    const cli::Json b = cli::Json::parse(fromInput.out);
    EXPECT_EQ(a["score"], b["score"]);
    EXPECT_EQ(a["line"], b["line"]);
    EXPECT_GT(a["score"].get<int>(), 0);
}

struct Refusal {
    const char* what;
    std::string args;  // after the program name; BOARD stands for the board file
    std::string board; // written to the board file when not empty
    std::string message; // after "brammelot-solve: "; BOARD as above
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.what;
}

std::string withBoard(std::string text, const fs::path& board)
{
    for (auto at = text.find("BOARD"); at != std::string::npos; at = text.find("BOARD"))
        text.replace(at, 5, board.string());
    return text;
}

class ProgramRefuses : public ::testing::TestWithParam<Refusal> {};

// The real program: a board that cannot be read is named with the system's
// reason, a fault in it by file, line and column; exit code 2.
TEST_P(ProgramRefuses, WithExitCodeTwo)
{
    TempDir dir;
    const fs::path board = dir.path() / "board.txt";
    if (!GetParam().board.empty())
        std::ofstream(board, std::ios::binary) << GetParam().board;
    const testing::Outcome o = testing::runCommand("'" BRAMMELOT_SOLVE_BINARY "' " + withBoard(GetParam().args, board));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "brammelot-solve: " + withBoard(GetParam().message, board) + "\n");
}

// A saved game of one move, the rows of the moves not made blank.
const std::string kOneMoveGame = "D4 A1 6 \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";
const std::string kStrayX = ".........\n..x......\n";
const std::string kStrayXMessage = ":2:3: 'x' is neither a stone ('1' to '5') nor an empty square ('.')";

INSTANTIATE_TEST_SUITE_P(
    BadInput, ProgramRefuses,
    ::testing::Values(Refusal{"bad_stone", "--board BOARD", kStrayX, "BOARD" + kStrayXMessage},
                      Refusal{"bad_stone_on_standard_input", "--board - <BOARD", kStrayX, "<stdin>" + kStrayXMessage},
                      Refusal{"missing_board", "--board BOARD", "", "BOARD: No such file or directory"},
                      Refusal{"board_is_a_folder", "--board /", "", "/: Is a directory"},
                      Refusal{"saved_game", "--board BOARD", kOneMoveGame,
                              "BOARD:1:1: 'D' is neither a stone ('1' to '5') nor an empty square ('.')\n"
                              "brammelot-solve: BOARD is a saved game: --review weighs its moves, --from goes on "
                              "from it"}),
    [](const auto& p) { return std::string(p.param.what); });

struct EndlessInput {
    const char* what;
    std::string setup; // shell commands run first in the test's folder; a writer started there is $!
    std::string args;  // after the program name
    int status;
    std::string message; // after "brammelot-solve: "
};

void PrintTo(const EndlessInput& e, std::ostream* os)
{
    *os << e.what;
}

class ProgramStopsReading : public ::testing::TestWithParam<EndlessInput> {};

// An input that never ends, or is huge, is read no further than a board or a
// saved game can be long, and refused at once with the limit. A reader that
// kept on would be stopped by `timeout` and fail here rather than hang.
TEST_P(ProgramStopsReading, PastTheLongestFile)
{
    TempDir dir;
    const std::string command = "cd '" + dir.path().string() + "' && " + GetParam().setup
                                + "timeout 10 '" BRAMMELOT_SOLVE_BINARY "' " + GetParam().args
                                + "; status=$?; kill $! 2>/dev/null; exit $status";
    const auto begun = std::chrono::steady_clock::now();
    const testing::Outcome o = testing::runCommand(command);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    EXPECT_EQ(o.status, GetParam().status);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "brammelot-solve: " + GetParam().message + "\n");
    EXPECT_LT(took.count(), 5.0);
}

// CR and LF as printf's escapes.
std::string lineEndsEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return escaped;
}

const std::string kBoardTooLong = ": the file is longer than 1024 bytes; a board is 9 rows of 9 squares";
const std::string kGameTooLong = ": the file is longer than 100 bytes";
const std::string kEndlessFifo = "mkfifo f && { yes 1.2.3.4.5 >f & } && ";
const std::string kSparseFile = "truncate -s 500M big && ";

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProgramStopsReading,
    ::testing::Values(
        EndlessInput{"board_zeros", "", "--board /dev/zero", 2, "/dev/zero" + kBoardTooLong},
        EndlessInput{"board_random", "", "--board /dev/urandom", 2, "/dev/urandom" + kBoardTooLong},
        EndlessInput{"board_sparse_file", kSparseFile, "--board big", 2, "big" + kBoardTooLong},
        EndlessInput{"board_endless_fifo", kEndlessFifo, "--board f", 2, "f" + kBoardTooLong},
        EndlessInput{"board_zeros_on_standard_input", "", "--board - </dev/zero", 2, "<stdin>" + kBoardTooLong},
        EndlessInput{"from_zeros", "", "--from /dev/zero", 1, "/dev/zero" + kGameTooLong},
        EndlessInput{"review_random", "", "--review /dev/urandom", 1, "/dev/urandom" + kGameTooLong},
        EndlessInput{"review_sparse_file", kSparseFile, "--review big", 1, "big" + kGameTooLong},
        EndlessInput{"from_endless_fifo", kEndlessFifo, "--from f", 1, "f" + kGameTooLong},
        // Read once: a FIFO's writer is gone by the time a second look would open it.
        EndlessInput{"saved_game_through_a_fifo", "mkfifo f && { printf '" + lineEndsEscaped(kOneMoveGame) + "' >f & } && ",
                     "--board f", 2,
                     "f:1:1: 'D' is neither a stone ('1' to '5') nor an empty square ('.')\n"
                     "brammelot-solve: f is a saved game: --review weighs its moves, --from goes on from it"}),
    [](const auto& p) { return std::string(p.param.what); });

// A folder name is bytes: one that is not UTF-8 is saved into all the same.
TEST(Program, SavesIntoAFolderWhoseNameIsNotUtf8)
{
    TempDir dir;
    const fs::path folder = dir.path() / "r\xe9sultats \xff";
    fs::create_directory(folder);
    const Outcome r = run({"--moves", "2", "--save", folder.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto saved = r.out.find("saved: " + folder.string() + "/bm");
    ASSERT_NE(saved, std::string::npos) << r.out;
    const fs::path file = r.out.substr(saved + 7, r.out.find('\n', saved) - saved - 7);
    EXPECT_EQ(file.parent_path(), folder);
    const ResultRead read = readResultText(fileBytes(file));
    EXPECT_FALSE(read.fault);
    EXPECT_EQ(read.moves.size(), 2U);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
} // namespace brammelot::solve
