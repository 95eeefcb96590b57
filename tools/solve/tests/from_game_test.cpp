// The program going on from a saved game, reviewing one, and how it ends when
// stopped: through the real command line.
#include "program.h"

#include "json_text.h"
#include "memory_game.h"
#include "played_game.h"
#include "program_run.h"
#include "result_file.h"
#include "result_reader.h"
#include "temp_folder.h"
#include "solver.h"
#include "verdict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace brammelot::solve {
namespace {

namespace fs = std::filesystem;

using Folder = testing::TempFolder;

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Square named(const std::string& name)
{
    return {name[0] - 'A' + 1, name[1] - '0'};
}

// Plays `moves` random legal jumps in a fresh game and saves it as the game's
// "Save" would into `folder`.
fs::path savedGame(const fs::path& folder, int moves, unsigned seed, MemoryGame& game)
{
    std::mt19937 rng(seed);
    for (int made = 0; made < moves;) {
        const Square from{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        const Square to{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        if (game.play(from, to))
            ++made;
    }
    return saveMoveLog(game.log, folder.string() + "/", game.score());
}

testing::Outcome solveCommand(const std::string& args)
{
    return testing::runCommand("'" BRAMMELOT_SOLVE_BINARY "' " + args);
}

// Going on from a game saved after seven moves: the three moves printed are
// legal where the game stands, and the whole game saved is what the game's
// own "Save" writes after all ten, which the checker accepts under its score.
TEST(FromGame, GoesOnFromWhereTheGameStandsAndSavesTheWholeGame)
{
    Folder games, solved, replayed;
    MemoryGame game;
    const fs::path file = savedGame(games.path(), 7, 11, game);
    const testing::Outcome o = solveCommand("--from '" + file.string() + "' --threads 2 --json --save '"
                                            + solved.path().string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    const cli::Json answer = cli::Json::parse(o.out);
    EXPECT_EQ(answer["moves"], 3);
    EXPECT_EQ(answer["optimal"], true);
    ASSERT_EQ(answer["line"].size(), 3U);
    const int before = std::stoi(game.score());
    for (const cli::Json& move : answer["line"]) {
        const auto made = game.play(named(move["from"]), named(move["to"]));
        ASSERT_TRUE(made) << move;
        EXPECT_EQ(made->points, std::to_string(move["points"].get<int>()));
    }
    EXPECT_EQ(std::stoi(game.score()), before + answer["score"].get<int>());

    const fs::path expected = saveMoveLog(game.log, replayed.path().string() + "/", game.score());
    const fs::path saved = answer["saved"].get<std::string>();
    EXPECT_EQ(saved.filename(), expected.filename());
    EXPECT_EQ(bytesOf(saved), bytesOf(expected));
    const Verdict verdict = checkResult(saved.filename().string(), bytesOf(saved));
    EXPECT_TRUE(verdict.valid) << verdict.reason;
    EXPECT_EQ(verdict.score, game.score());
}

// A game with all its moves played has nothing to go on with.
TEST(FromGame, AFinishedGameHasNothingToContinue)
{
    Folder games;
    MemoryGame game;
    const fs::path file = savedGame(games.path(), 10, 5, game);
    const testing::Outcome o = solveCommand("--from '" + file.string() + "'");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "the game is over: all 10 moves are played, " + game.score() + " points\n");

    // In JSON, the answer of a search with no moves left.
    const testing::Outcome json = solveCommand("--from '" + file.string() + "' --json");
    EXPECT_EQ(json.status, 0) << json.err;
    ASSERT_TRUE(cli::Json::accept(json.out)) << json.out;
    const cli::Json answer = cli::Json::parse(json.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : answer.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"moves", "score", "optimal", "upper_bound", "line", "seconds", "nodes",
                                              "saved"}));
    EXPECT_EQ(answer["moves"], 0);
    EXPECT_EQ(answer["score"], 0);
    EXPECT_EQ(answer["optimal"], true);
    EXPECT_TRUE(answer["line"].empty());
}

// A whole game an editor lengthened, with a byte-order mark before it or a
// blank line after it, is said to be that, not a file too long.
TEST(FromGame, AWholeGameWithWhatAnEditorAddsIsSaidAsSuch)
{
    const struct {
        const char* before;
        const char* after;
        const char* reason;
    } cases[] = {
        {"\xEF\xBB\xBF", "", "the file starts with a byte-order mark"},
        {"", "\r\n", "the file ends in a blank line after the last move"},
        {"", "\r\n\r\n", "the file ends in a blank line after the last move"},
        {"\xEF\xBB\xBF", "\n", "the file starts with a byte-order mark and ends in a blank line after the last move"},
    };
    Folder games;
    MemoryGame game;
    const fs::path whole = savedGame(games.path(), 10, 5, game);
    ASSERT_EQ(fs::file_size(whole), 100U);
    for (const auto& c : cases) {
        Folder folder;
        const fs::path file = folder.path() / whole.filename();
        std::ofstream(file, std::ios::binary) << c.before << bytesOf(whole) << c.after;
        const testing::Outcome o = solveCommand("--review '" + file.string() + "'");
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "brammelot-solve: " + file.string() + ": " + c.reason
                             + ", which the game never writes; without it the file holds a whole game\n");
    }
}

struct BadGame {
    const char* what;
    std::string bytes; // nothing written when empty
    const char* name;  // the file's name in the folder; "" for the folder itself
    int status;
};

void PrintTo(const BadGame& b, std::ostream* os)
{
    *os << b.what;
}

class BadGameFile : public ::testing::TestWithParam<BadGame> {};

// Both options read a game as the checker does: a file that is no genuine
// game gets the checker's own reason (exit 1), one that cannot be read the
// system's (exit 2).
TEST_P(BadGameFile, IsRefusedWithTheCheckersReason)
{
    Folder folder;
    const BadGame& bad = GetParam();
    const fs::path file = folder.path() / bad.name;
    if (!bad.bytes.empty())
        std::ofstream(file, std::ios::binary) << bad.bytes;
    const std::string reason = bad.status == 2 ? (fs::exists(file) ? "Is a directory" : "No such file or directory")
                                         : checkResult(bad.name, bad.bytes).reason;
    for (const char* option : {"--review", "--from"}) {
        const testing::Outcome o = solveCommand(std::string(option) + " '" + file.string() + "'");
        EXPECT_EQ(o.status, bad.status) << option;
        EXPECT_EQ(o.out, "") << option;
        EXPECT_EQ(o.err, "brammelot-solve: " + file.string() + ": " + reason + "\n") << option;
    }
}

// A played row, then the blank rows the game writes for moves not made.
std::string withBlankRows(const std::string& row)
{
    std::string bytes = row + "\r\n";
    for (int i = 1; i < 10; ++i)
        bytes += "   \r\n";
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Refusals, BadGameFile,
                         ::testing::Values(BadGame{"missing", "", "bm0.txt", 2}, BadGame{"folder", "", "", 2},
                                           BadGame{"not_a_result_file", "hello\r\n", "bm0.txt", 1},
                                           BadGame{"illegal_move", withBlankRows("A1 A3 2 "), "bm2.txt", 1},
                                           BadGame{"wrong_score_in_name", withBlankRows("E7 C9 5 "), "bm6.txt", 1}),
                         [](const auto& p) { return std::string(p.param.what); });

// Ctrl-C acts as the time limit: the best line so far is printed with a
// bound no line beats, then the program ends with 128 + the signal's number.
TEST(StopSignal, PrintsTheAnswerSoFarThenEnds)
{
    // --foreground: the signal goes to the program alone, once, not to its group as well.
    const testing::Outcome o = testing::runCommand("timeout --foreground --preserve-status -s INT 2 '"
                                                   BRAMMELOT_SOLVE_BINARY "' --moves 10 --threads 2 --json");
    EXPECT_EQ(o.status, 128 + 2) << o.err;
    ASSERT_TRUE(cli::Json::accept(o.out)) << o.out;
    const cli::Json answer = cli::Json::parse(o.out);
    MemoryGame game;
    for (const cli::Json& move : answer["line"])
        ASSERT_TRUE(game.play(named(move["from"]), named(move["to"]))) << move;
    EXPECT_EQ(game.score(), std::to_string(answer["score"].get<int>()));
    EXPECT_GE(answer["upper_bound"].get<int>(), answer["score"].get<int>());
    EXPECT_EQ(answer["optimal"], answer["upper_bound"] == answer["score"]);
}

// Plays `moves` through `game`; false at the first the game refuses or
// scores otherwise.
bool playsAsSaid(MemoryGame& game, const cli::Json& moves, int& points)
{
    for (const cli::Json& move : moves) {
        const auto made = game.play(named(move["from"]), named(move["to"]));
        if (!made || made->points != std::to_string(move["points"].get<int>()))
            return false;
        points += move["points"].get<int>();
    }
    return true;
}

// A shell command that runs the program with the arguments appended to it and
// sends it `signal` `seconds` after it is ready for one (its handlers are in,
// read from /proc): a signal that comes before that ends any program untold,
// and a slow start (sanitizers, a loaded machine) must not make it so.
std::string stoppedOnceReady(const std::string& signal, const std::string& seconds)
{
    return "run() { '" BRAMMELOT_SOLVE_BINARY "' \"$@\" & p=$!; i=0; "
           "until m=$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/$p/status) "
           "&& [ $((0x$m & 0x4002)) -eq 16386 ] || [ $i -ge 2000 ]; do sleep 0.005; i=$((i+1)); done; "
           "sleep "
        + seconds + "; kill -" + signal + " $p; wait $p; }; run";
}

// Stopped by a signal at a random moment, or by a time limit too short for
// the proofs, a review prints only ranges that hold the truth (known here for
// every position up to seven moves from the end, by proving each), lines the
// game plays for the points they say, and a summary that adds up.
TEST(StopSignal, AReviewStoppedAnywherePrintsOnlyRangesThatHoldTheTruth)
{
    Folder games;
    MemoryGame saved;
    const fs::path file = savedGame(games.path(), 10, 23, saved);
    const auto read = readPlayedGame(file.string());
    ASSERT_TRUE(std::holds_alternative<PlayedGame>(read));
    const std::vector<BoardJump>& jumps = std::get<PlayedGame>(read).jumps;
    ASSERT_EQ(jumps.size(), 10U);
    std::vector<std::optional<int>> truth(11);
    Board board = Board::starting();
    for (std::size_t k = 0; k <= 10; ++k) {
        SolveSettings settings;
        settings.moves = 10 - static_cast<int>(k);
        settings.threads = 2;
        settings.tableMegabytes = 64;
        if (settings.moves == 0) {
            truth[k] = 0;
        } else if (settings.moves <= 7) {
            const Answer answer = solve(board, settings);
            ASSERT_TRUE(answer.proven);
            truth[k] = answer.line.score;
        }
        if (k < 10)
            board.play(jumps[k]);
    }

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::vector<std::pair<std::string, int>> runs; // the command, the signal it gets
    for (int i = 0; i < 4; ++i) {
        const int signal = i % 2 ? SIGTERM : SIGINT;
        char after[32];
        std::snprintf(after, sizeof after, "%.2f", std::uniform_real_distribution<double>(0.05, 2.0)(rng));
        runs.emplace_back(stoppedOnceReady(signal == SIGINT ? "INT" : "TERM", after), signal);
    }
    runs.emplace_back("'" BRAMMELOT_SOLVE_BINARY "' --time-limit 0.01", 0);
    runs.emplace_back("'" BRAMMELOT_SOLVE_BINARY "' --time-limit 0.5", 0);
    for (const auto& [command, signal] : runs) {
        SCOPED_TRACE(command + " (seed " + std::to_string(seed) + ")");
        const testing::Outcome o = testing::runCommand(command + " --review '" + file.string() + "' --threads 2 --json");
        ASSERT_TRUE(cli::Json::accept(o.out)) << o.out << o.err;
        const cli::Json review = cli::Json::parse(o.out);
        const cli::Json& summary = review["summary"];
        // A review done before the signal came says so, proven.
        EXPECT_EQ(o.status, signal != 0 && !summary["proven"].get<bool>() ? 128 + signal : 0) << o.err;
        ASSERT_EQ(review["moves"].size(), 10U);
        for (std::size_t k = 0; k < 10; ++k) {
            SCOPED_TRACE("move " + std::to_string(k + 1));
            const cli::Json& move = review["moves"][k];
            const int low = move["best_before_low"];
            const int high = move["best_before_high"];
            if (truth[k]) {
                EXPECT_LE(low, *truth[k]);
                EXPECT_GE(high, *truth[k]);
            }
            if (truth[k] && truth[k + 1]) {
                const int lost = *truth[k] - jumps[k].points - *truth[k + 1];
                EXPECT_LE(move["lost_low"].get<int>(), lost);
                EXPECT_GE(move["lost_high"].get<int>(), lost);
            }
            MemoryGame fromHere;
            for (std::size_t j = 0; j < k; ++j)
                ASSERT_TRUE(fromHere.play(squareAt(jumps[j].from), squareAt(jumps[j].to)));
            int points = 0;
            EXPECT_TRUE(playsAsSaid(fromHere, move["best_line"], points)) << move["best_line"];
            EXPECT_EQ(points, low);
        }
        const int score = summary["score"];
        EXPECT_EQ(std::to_string(score), saved.score());
        EXPECT_EQ(summary["lost_low"].get<int>(), summary["optimum_low"].get<int>() - score);
        EXPECT_EQ(summary["lost_high"].get<int>(), summary["optimum_high"].get<int>() - score);
        EXPECT_EQ(summary["finish_low"], 0);
        EXPECT_EQ(summary["finish_high"], 0);
    }
}

} // namespace
} // namespace brammelot::solve
