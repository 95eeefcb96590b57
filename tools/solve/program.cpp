/*
 * Runs the solver from arguments to exit status: read the options, load the start position,
 * search, replay the line through the game, then print the report. The status is 2 for an
 * unreadable board file and 1 when the search, replay, saving or output fails.
 */
#include "program.h"

#include "board_file.h"
#include "options.h"
#include "output.h"
#include "progress.h"
#include "replay.h"
#include "report.h"
#include "result_file.h"
#include "solver.h"

#include <thread>

namespace brammelot::solve {
namespace {

std::string saveLine(const PlayedLine& played, std::string dir)
{
    // `dir` must not be empty, which parseOptions ensures for --save.
    if (dir.back() != '/')
        dir += '/';
    return saveMoveLog(played.log, dir, played.score);
}

Report solveAndReplay(const Options& options, const Board& start, std::FILE* err)
{
    SolveSettings settings;
    settings.moves = options.moves;
    // hardware_concurrency may answer 0 when the core count is unknown, so at least one thread is
    // asked for.
    settings.threads = options.threads > 0 ? options.threads
                                           : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    settings.timeLimit = options.timeLimit;
    settings.tableMegabytes = tableMegabytesFor(options.moves);
    Answer answer;
    {
        // The inner scope destroys the progress line, and so erases it, before the report or an
        // error message is printed.
        ProgressLine progress(err);
        answer = solve(start, settings, [&progress](const SolveStatus& s) { progress.show(s); });
    }
    // Replaying comes before saving, so a line the game disagrees with throws and leaves no file
    // behind.
    const PlayedLine played = replayLine(start, answer.line);
    Report report{options.moves, answer.line.score, answer.bound, answer.proven, played.moves,
                  answer.seconds, answer.nodes, std::nullopt};
    if (options.saveDir)
        report.savedFile = saveLine(played, *options.saveDir);
    return report;
}

} // namespace

int runProgram(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    Options options;
    if (const auto done = readOptions(args, options, out, err))
        return *done;
    Board start = Board::starting();
    try {
        if (options.boardFile)
            start = readBoardFile(*options.boardFile);
    } catch (const BoardFileError& e) {
        std::fprintf(err, "%s: %s\n", kProgram, e.what());
        return 2;
    }
    try {
        const Report report = solveAndReplay(options, start, err);
        const std::string text = options.json ? reportJson(report) : reportText(report);
        std::fputs(text.c_str(), out);
        return cli::outputWritten(kProgram, out, err) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(err, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}

} // namespace brammelot::solve
