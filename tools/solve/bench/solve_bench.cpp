// How fast the solver finds and proves the best score from the starting
// position, and how it compares with trying every line. Run by hand:
//   brammelot-solve-bench [--repeat N] [--limit SECONDS] [--threads N] [--only MOVES]
#include "command_line.h"
#include "exhaustive.h"
#include "output.h"
#include "solver.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using brammelot::Board;
using namespace brammelot::solve;

struct Settings {
    int repeat = 3;
    double limit = 120;
    int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    int only = 0; // one horizon alone, without the comparison
    BoundKind bound = BoundKind::jumpCaps;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Answer solveOnce(int moves, const Settings& settings)
{
    SolveSettings s;
    s.moves = moves;
    s.threads = settings.threads;
    s.timeLimit = settings.limit;
    s.tableMegabytes = tableMegabytesFor(moves);
    s.bound = settings.bound;
    return solve(Board::starting(), s);
}

// Time to the best score, time to the proof and positions per second.
void horizons(const Settings& settings)
{
    std::printf("solver from the starting position, %d threads, limit %.0f s, median of %d runs (1 run for 10 moves)\n",
                settings.threads, settings.limit, settings.repeat);
    std::printf("%5s %6s %6s %7s %12s %12s %14s %10s\n", "moves", "best", "bound", "proven", "to best s",
                "to proof s", "nodes", "Mnodes/s");
    for (int moves = settings.only ? settings.only : 5; moves <= (settings.only ? settings.only : 10); ++moves) {
        std::vector<double> toBest, toProof, rate;
        Answer answer;
        const int runs = moves >= 10 ? 1 : settings.repeat;
        for (int r = 0; r < runs; ++r) {
            answer = solveOnce(moves, settings);
            toBest.push_back(answer.secondsToBest);
            toProof.push_back(answer.seconds);
            rate.push_back(static_cast<double>(answer.nodes) / answer.seconds / 1e6);
        }
        char proof[32] = "-";
        if (answer.proven)
            std::snprintf(proof, sizeof proof, "%.3f", median(toProof));
        std::printf("%5d %6d %6d %7s %12.3f %12s %14llu %10.2f\n", moves, answer.line.score, answer.bound,
                    answer.proven ? "yes" : "no", median(toBest), proof,
                    static_cast<unsigned long long>(answer.nodes), median(rate));
        std::fflush(stdout);
    }
}

// The same optimum from trying every line, and how much longer that takes.
void againstExhaustive(const Settings& settings)
{
    std::printf("\nagainst trying every line (one thread), median of %d runs\n", settings.repeat);
    std::printf("%5s %8s %8s %12s %12s %10s\n", "moves", "solver", "every", "solver s", "every s", "ratio");
    for (int moves = 1; moves <= 5; ++moves) {
        std::vector<double> solverTimes, everyTimes;
        int solved = 0;
        int every = 0;
        for (int r = 0; r < settings.repeat; ++r) {
            auto start = std::chrono::steady_clock::now();
            solved = solveOnce(moves, settings).line.score;
            solverTimes.push_back(secondsSince(start));
            start = std::chrono::steady_clock::now();
            every = exhaustiveBest(Board::starting(), moves);
            everyTimes.push_back(secondsSince(start));
        }
        const double s = median(solverTimes);
        const double e = median(everyTimes);
        std::printf("%5d %8d %8d %12.4f %12.4f %9.1fx%s\n", moves, solved, every, s, e, e / s,
                    solved == every ? "" : "  MISMATCH");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    CLI::App app("Measures how fast brammelot-solve finds and proves the best score from the starting "
                 "position, and compares it with trying every line.",
                 "brammelot-solve-bench");
    brammelot::cli::followConventions(app);
    app.add_option("--repeat", settings.repeat, "Runs per measurement, the median is shown (default 3)")
        ->type_name("N")
        ->check(brammelot::cli::wholeNumber(1, 1000));
    app.add_option("--limit", settings.limit, "Time limit of each search in seconds (default 120)")
        ->type_name("SECONDS")
        ->check(brammelot::cli::secondsAboveZero());
    app.add_option("--threads", settings.threads, "Search threads, 1 to 256 (default: one per core)")
        ->type_name("N")
        ->check(brammelot::cli::wholeNumber(1, 256));
    app.add_option("--only", settings.only, "Measure this number of moves alone, 1 to 10, without the comparison")
        ->type_name("MOVES")
        ->check(brammelot::cli::wholeNumber(1, 10));
    std::string bound = "caps";
    app.add_option("--bound", bound, "The bound to measure: caps (the solver's) or stones (the older one)")
        ->check(CLI::IsMember({"caps", "stones"}));
    if (const auto done = brammelot::cli::parse(app, std::vector<std::string>(argv + 1, argv + argc), stdout, stderr))
        return *done;
    settings.bound = bound == "stones" ? BoundKind::stoneCount : BoundKind::jumpCaps;
    horizons(settings);
    if (settings.only == 0)
        againstExhaustive(settings);
    return brammelot::cli::outputWritten(app.get_name(), stdout, stderr) ? 0 : 1;
}
