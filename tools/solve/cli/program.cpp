/*
 * Runs the solver from the command line to the exit code. After the options are read, one of three
 * jobs is chosen: solving from a position, reviewing a saved game, or judging one move in it. The
 * jobs share a pattern: settings are built from the options, the search runs while a progress line
 * lives in its own block, the lines found are replayed through the game, and only then is the
 * answer printed. A stop signal reaches the search through a pointer in the settings, and it also
 * decides the exit code at the end.
 */
#include "program.h"

#include "board_file.h"
#include "judgement.h"
#include "memory_game.h"
#include "names.h"
#include "options.h"
#include "output.h"
#include "played_game.h"
#include "progress.h"
#include "replay.h"
#include "report.h"
#include "result_file.h"
#include "review.h"
#include "review_report.h"
#include "solver.h"
#include "stop_signals.h"
#include "try_report.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace brammelot::solve {
namespace {

SolveSettings settingsFor(const Options& options, int moves, const StopSignals& signals)
{
    SolveSettings settings;
    settings.moves = moves;
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum with 1
    // still leaves one thread to search.
    settings.threads = options.threads > 0 ? options.threads
                                           : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    settings.timeLimit = options.timeLimit;
    settings.tableMegabytes = tableMegabytesFor(moves);
    // A pointer, not a copy: the signals object must outlive the searches that use these settings.
    // runProgram owns it for the whole run.
    settings.interrupt = &signals.stop();
    return settings;
}

// The system's reason a file cannot be made in `dir`, found by making one
// there; empty when one can be made after all.
std::string whyNotWritable(const std::string& dir)
{
    std::string probe = dir + "/.brammelot-solve-XXXXXX";
    // mkstemp writes the name it chose over the X's in probe, so the unlink below removes the very
    // file made here.
    const int fd = mkstemp(probe.data());
    if (fd < 0)
        return std::string(": ") + std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return {};
}

std::string saveLine(const PlayedLine& played, std::string dir)
{
    // back() needs a folder that is not empty, which the check on --save ensures. "results"
    // becomes "results/", and "results/" stays as it is.
    if (dir.back() != '/')
        dir += '/';
    return saveMoveLog(played.log, dir, played.score);
}

// What the game saved in the file named by an option is, or the exit code of
// a file that is none.
std::variant<PlayedGame, int> gameIn(const std::string& path, std::FILE* err)
{
    // The name check is left at its default, so a game whose file name claims another score than
    // its moves make comes back as NotAGame and ends with code 1.
    auto read = readPlayedGame(path);
    if (const auto* game = std::get_if<PlayedGame>(&read))
        return *game;
    if (const auto* unreadable = std::get_if<Unreadable>(&read)) {
        std::fprintf(err, "%s: %s: %s\n", kProgram, path.c_str(), unreadable->reason.c_str());
        return 2;
    }
    std::fprintf(err, "%s: %s: %s\n", kProgram, path.c_str(), std::get<NotAGame>(read).reason.c_str());
    return 1;
}

// Solves from `start`, reached from the starting position by `played` when
// going on from a saved game, and answers; a save writes the whole game.
int solveFrom(const Options& options, const Board& start, const Line& played, int moves, const StopSignals& signals,
              std::FILE* out, std::FILE* err)
{
    const SolveSettings settings = settingsFor(options, moves, signals);
    Answer answer;
    {
        // The block ends the progress line's life before the answer or an error is written.
        ProgressLine progress(err, options.timeLimit);
        answer = solve(start, settings, [&progress](const SolveStatus& s) { progress.show(s); });
    }
    // Replayed even when nothing is to be saved, since the report takes its moves from the replay
    // and not from the search.
    const PlayedLine continuation = replayLine(start, answer.line);
    // The values are matched to the fields by position. Moves, score and bound are all numbers, so
    // a swap could compile and print wrong figures.
    Report report{moves, answer.line.score, answer.bound, answer.proven, continuation.moves,
                  answer.seconds, answer.nodes, std::nullopt};
    // The answer is printed even when the save fails, and the failure after it.
    std::string saveError;
    if (options.saveDir) {
        try {
            // A line from --board is saved alone, as its start need not be the starting position.
            // With --from the other branch is taken even if the saved game has no moves yet.
            if (played.jumps.empty() && !options.fromFile) {
                report.savedFile = saveLine(continuation, *options.saveDir);
            } else {
                // The replay begins at the starting position, so the saved jumps must come before
                // the new ones. With 4 jumps saved for 9 points and 6 found for 20, the file gets
                // 10 jumps and 29 points.
                Line whole = played;
                whole.jumps.insert(whole.jumps.end(), answer.line.jumps.begin(), answer.line.jumps.end());
                whole.score += answer.line.score;
                report.savedFile = saveLine(replayLine(Board::starting(), whole), *options.saveDir);
            }
        } catch (const ResultFileError& e) {
            // The probe adds the system's reason, such as ": Permission denied", or nothing if a
            // file can be made there by now.
            saveError = e.what() + whyNotWritable(*options.saveDir);
        } catch (const std::exception& e) {
            saveError = e.what();
        }
    }
    std::fputs((options.json ? reportJson(report) : reportText(report)).c_str(), out);
    // Kept in a variable so that the output is dealt with before the save error is printed. Either
    // failure alone makes the exit code 1.
    const bool written = cli::outputWritten(kProgram, out, err);
    if (!saveError.empty())
        std::fprintf(err, "%s: %s\n", kProgram, saveError.c_str());
    return written && saveError.empty() ? 0 : 1;
}

// Every line the review shows, played through the game first: a fault in
// the search stops the report rather than print a wrong line.
void replayReviewLines(const GameReview& review, const std::vector<BoardJump>& played)
{
    Board board = Board::starting();
    // At the top of each round the board stands before move i, which is where bestLine starts.
    // `played` must hold at least as many jumps as the review has moves.
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        (void)replayLine(board, review.moves[i].bestLine);
        // The move really played, not the best one, leads to the next row's position. After the
        // last round the board stands where `finish` begins.
        board.play(played[i]);
    }
    (void)replayLine(board, review.finish);
}

int review(const Options& options, const PlayedGame& game, const StopSignals& signals, std::FILE* out,
           std::FILE* err)
{
    // One solver serves the whole review, with its table sized for a full game, as the first
    // position still has all its moves to come.
    Solver solver(tableMegabytesFor(kMovesPerGame));
    GameReview answer;
    {
        ProgressLine progress(err, options.timeLimit);
        const SolveSettings settings = settingsFor(options, kMovesPerGame, signals);
        answer = reviewGame(Board::starting(), game.jumps, kMovesPerGame, solver, settings,
                            [&](const GameReview& sofar, const ReviewProgress& p) { progress.show(p, sofar); });
    }
    // Comes before any output: a line that fails to replay throws, and runProgram reports that
    // instead of a table.
    replayReviewLines(answer, game.jumps);
    const std::string& file = *options.reviewFile;
    const int width = options.width > 0 ? options.width : terminalColumns(out);
    std::fputs((options.json ? reviewJson(file, answer) : reviewText(file, answer, options.lines, width)).c_str(), out);
    return cli::outputWritten(kProgram, out, err) ? 0 : 1;
}

// What the move tried loses where the game stands, proven unless stopped.
// The move is played through the game first: one it refuses is named with
// the game's reason.
int judgeTry(const Options& options, const PlayedGame& game, const StopSignals& signals, std::FILE* out,
             std::FILE* err)
{
    const std::string& file = *options.fromFile;
    const std::string& move = *options.tryMove;
    const int played = static_cast<int>(game.jumps.size());
    const int left = kMovesPerGame - played;
    if (left <= 0) {
        std::fprintf(err, "%s: --try: %s: the game is over, all %d moves are played\n", kProgram, file.c_str(),
                     kMovesPerGame);
        return 2;
    }
    // Brought to where the saved game stands by replaying its moves as text, so that the tried
    // move is judged by the game's own rules. A refusal at this stage contradicts the check the
    // file has already passed, hence the logic_error.
    MemoryGame replay;
    if (const auto before = analysis::playMoveText(replay, analysis::moveText(game.jumps)); before.refusal)
        throw std::logic_error(*before.refusal + ", yet the check passed the game");
    const analysis::TextMoves tried = analysis::playMoveText(replay, move);
    // Past this test there is exactly one jump, which jumps.front() below relies on. A refusal may
    // be absent even so, and then the message is made from the move's text.
    if (tried.jumps.size() != 1) {
        std::fprintf(err, "%s: --try: %s: %s\n", kProgram, file.c_str(),
                     tried.refusal ? tried.refusal->c_str() : (move + " is no move the game makes there").c_str());
        return 2;
    }
    // Started before the solver is built, so the seconds in the JSON answer include setting up its
    // table.
    const auto began = std::chrono::steady_clock::now();
    Solver solver(tableMegabytesFor(left));
    analysis::Judge judge(solver);
    analysis::Judgement judgement;
    {
        ProgressLine progress(err, options.timeLimit);
        // The replay has already made the tried move, so the position before it is computed afresh
        // from the saved jumps. The settings get the moves left, not those of a full game.
        judgement = judge.judge(game.position(), left, tried.jumps.front(), settingsFor(options, left, signals),
                                [&](const analysis::Judgement&, const analysis::JudgeProgress& p) {
                                    progress.show(p.search);
                                });
    }
    (void)replayLine(game.position(), judgement.bestLine);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fputs((options.json ? tryJson(file, played, judgement, seconds) : tryText(file, played, judgement)).c_str(),
               out);
    return cli::outputWritten(kProgram, out, err) ? 0 : 1;
}

int run(const Options& options, const StopSignals& signals, std::FILE* out, std::FILE* err)
{
    if (options.reviewFile || options.fromFile) {
        const auto read = gameIn(options.reviewFile ? *options.reviewFile : *options.fromFile, err);
        // gameIn has already printed the reason, so only the code is passed on.
        if (const int* code = std::get_if<int>(&read))
            return *code;
        const PlayedGame& game = std::get<PlayedGame>(read);
        if (options.reviewFile)
            return review(options, game, signals, out, err);
        if (options.tryMove)
            return judgeTry(options, game, signals, out, err);
        const int left = kMovesPerGame - static_cast<int>(game.jumps.size());
        if (left <= 0) {
            // Nothing to search: the same answer as for a game with moves left, of none.
            if (options.json)
                std::fputs(reportJson({.moves = 0, .score = 0, .bound = 0, .optimal = true, .line = {},
                                       .seconds = 0, .nodes = 0, .savedFile = std::nullopt})
                               .c_str(),
                           out);
            else
                std::fprintf(out, "the game is over: all %d moves are played, %d points\n", kMovesPerGame,
                             game.score());
            return cli::outputWritten(kProgram, out, err) ? 0 : 1;
        }
        // The saved jumps and their score go along for --save; the search itself sees only the
        // position and the moves left.
        return solveFrom(options, game.position(), {game.jumps, game.score()}, left, signals, out, err);
    }
    Board start = Board::starting();
    if (options.boardFile) {
        // Read once: standard input or a pipe cannot be read again for the hint.
        std::string text;
        try {
            text = readBoardText(*options.boardFile);
            start = parseBoard(text, boardFileName(*options.boardFile));
        } catch (const BoardFileError& e) {
            std::fprintf(err, "%s: %s\n", kProgram, e.what());
            // playedGameIn wants the name without its folder, as it checks the name against the
            // moves: "games/a.txt" is passed as "a.txt". Standard input has no such name, so it
            // gets no hint.
            const std::string name = std::filesystem::path(*options.boardFile).filename().string();
            if (*options.boardFile != "-" && std::holds_alternative<PlayedGame>(playedGameIn(name, text)))
                std::fprintf(err, "%s: %s is a saved game: --review weighs its moves, --from goes on from it\n",
                             kProgram, options.boardFile->c_str());
            return 2;
        }
    }
    // The empty line says that no moves came before this start.
    return solveFrom(options, start, {}, options.moves, signals, out, err);
}

} // namespace

int runProgram(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    Options options;
    if (const auto done = readOptions(args, options, out, err))
        return *done;
    // Made only once there is something to run, so help and usage errors return before it. It
    // stands outside the try block because its signal is still read after run has ended or thrown.
    const StopSignals signals;
    // Counts only if no signal came. After SIGINT, signal 2, the exit code is 130 whether the run
    // gave 0 or 1.
    int code = 0;
    try {
        code = run(options, signals, out, err);
    } catch (const std::exception& e) {
        std::fprintf(err, "%s: %s\n", kProgram, e.what());
        code = 1;
    }
    // Stopped by a signal, the answer so far is out: say how it ended.
    return signals.received() != 0 ? 128 + signals.received() : code;
}

} // namespace brammelot::solve
