// --try: what a move loses where a saved game stands, through the program's
// own command line.
#include "program.h"

#include "exhaustive.h"
#include "json_text.h"
#include "memory_game.h"
#include "names.h"
#include "played_game.h"
#include "program_run.h"
#include "result_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace brammelot::solve {
namespace {

namespace fs = std::filesystem;

testing::Outcome run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    testing::Outcome r;
    r.status = runProgram(args, out, err);
    r.out = testing::readBack(out);
    r.err = testing::readBack(err);
    return r;
}

// Plays `moves` random legal jumps in a fresh game and saves it as the
// game's "Save" would into `folder`.
fs::path savedGame(const fs::path& folder, int moves, unsigned seed)
{
    MemoryGame game;
    std::mt19937 rng(seed);
    for (int made = 0; made < moves;) {
        const Square from{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        const Square to{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        if (game.play(from, to))
            ++made;
    }
    return saveMoveLog(game.log, folder.string() + "/", game.score());
}

Board positionOf(const fs::path& file)
{
    return std::get<PlayedGame>(readPlayedGame(file.string())).position();
}

// Every move from a game with three moves left: its loss as trying every
// line finds it, proven, in JSON and in words.
TEST(Try, EveryMoveAgreesWithTryingEveryLine)
{
    testing::TempFolder games;
    const fs::path file = savedGame(games.path(), 7, 11);
    const Board board = positionOf(file);
    const int best = exhaustiveBest(board, 3);
    JumpList jumps;
    board.legalJumps(jumps);
    ASSERT_GT(jumps.size, 0);
    for (const BoardJump& jump : jumps) {
        const std::string move = analysis::jumpName(jump);
        SCOPED_TRACE(move);
        Board after = board;
        after.play(jump);
        const int loss = best - jump.points - exhaustiveBest(after, 2);
        const testing::Outcome json = run({"--from", file.string(), "--try", move, "--threads", "2", "--json"});
        ASSERT_EQ(json.status, 0) << json.err;
        const cli::Json answer = cli::Json::parse(json.out);
        EXPECT_EQ(answer["file"], file.string());
        EXPECT_EQ(answer["moves_played"], 7);
        EXPECT_EQ(answer["tried"], move);
        EXPECT_EQ(answer["moves_left"], 3);
        EXPECT_EQ(answer["best"], best);
        EXPECT_EQ(answer["lost"], loss);
        EXPECT_EQ(answer["keeps_best"], loss == 0);
        EXPECT_EQ(answer["proven"], true);
        EXPECT_EQ(answer["best_move"].is_string(), loss > 0);

        const testing::Outcome text = run({"--from", file.string(), "--try", move, "--threads", "2"});
        ASSERT_EQ(text.status, 0) << text.err;
        const std::string verdict = loss == 0 ? "keeps the best: " + std::to_string(best) : "loses " + std::to_string(loss);
        EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
                  file.string() + ", after 7 moves (3 left): " + move + " scores " + std::to_string(jump.points)
                      + " and " + verdict);
        EXPECT_EQ(text.out.find("not proven"), std::string::npos);
    }
}

struct TryRefusal {
    const char* name;
    int moves; // in the saved game; -1 for no --from at all
    std::string tried;
    std::string message; // FILE stands for the saved game
};

void PrintTo(const TryRefusal& r, std::ostream* os)
{
    *os << r.name;
}

class TryRefuses : public ::testing::TestWithParam<TryRefusal> {};

// A move that is no move, one the game refuses there, a game with no moves
// left, no game at all: a clear message and exit code 2, nothing answered.
TEST_P(TryRefuses, WithExitCodeTwo)
{
    testing::TempFolder games;
    const TryRefusal& p = GetParam();
    std::vector<std::string> args{"--try", p.tried};
    std::string message = p.message;
    if (p.moves >= 0) {
        const fs::path file = savedGame(games.path(), p.moves, 3);
        args.insert(args.begin(), {"--from", file.string()});
        if (const auto at = message.find("FILE"); at != std::string::npos)
            message.replace(at, 4, file.string());
    }
    const testing::Outcome o = run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "brammelot-solve: " + message + "\n");
}

const std::string kHelp = "\nTry 'brammelot-solve --help' for more information.";

INSTANTIATE_TEST_SUITE_P(
    Refusals, TryRefuses,
    ::testing::Values(
        TryRefusal{"not_a_move", 2, "D4A1", "--try: 'D4A1' is not a move such as D4-A1" + kHelp},
        TryRefusal{"two_moves", 2, "D4-A1,H4-D4", "--try: 'D4-A1,H4-D4' is not a move such as D4-A1" + kHelp},
        TryRefusal{"off_the_field", 2, "D4-J1", "--try: 'D4-J1' is not a move such as D4-A1" + kHelp},
        TryRefusal{"without_a_game", -1, "D4-A1", "--try requires --from" + kHelp},
        TryRefusal{"not_legal_there", 0, "A1-A2", "--try: FILE: A1-A2 is not a legal jump: A1 is empty"},
        TryRefusal{"game_over", 10, "D4-A1", "--try: FILE: the game is over, all 10 moves are played"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace brammelot::solve
