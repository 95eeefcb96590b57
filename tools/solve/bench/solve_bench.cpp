// How fast the solver proves the best score, from the starting position and
// from the fixture positions of the tests, against an older bound (the
// unpriced jump caps unless told) in the same run, and how it compares with
// trying every line. Run by hand:
//   brammelot-solve-bench [--repeat N] [--limit SECONDS] [--threads N] [--only MOVES]
//                         [--bound priced|caps|stones] [--baseline priced|caps|stones]
//                         [--position NAME] [--reviews [--random-games N] [--seed N] [--game FILE]...
//                         [--chart GAME]] [--judgements N] [--no-baseline]
#include "command_line.h"
#include "board_file.h"
#include "exhaustive.h"
#include "fixture_positions.h"
#include "judgement.h"
#include "names.h"
#include "output.h"
#include "review.h"
#include "review_games.h"
#include "solver.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <sys/resource.h>

namespace {

using brammelot::Board;
using brammelot::BoardJump;
using brammelot::JumpList;
using namespace brammelot::solve;

struct Settings {
    int repeat = 3;
    double limit = 120;
    int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    int only = 0; // one horizon alone, without the comparison
    bool baseline = true; // the older bound beside the solver's
    std::string position; // one position alone, by name
    bool reviews = false;  // reviews of whole games against the ten-move proof, alone
    int randomGames = 20;  // with as many games of random moves
    unsigned seed = 1;     // drawn from this seed
    std::vector<std::string> gameFiles; // and these result files' games
    std::string chart;     // the game whose ranges over time are drawn
    int judgements = 0;    // moves judged at each position of the review games, alone; 0 for none
    BoundKind bound = BoundKind::pricedCaps;
    BoundKind baselineBound = BoundKind::jumpCaps;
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

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The process's peak memory is reset before each search, so each row shows its own.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMebibytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    double kibibytes = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kibibytes;
            break;
        }
        status.ignore(1 << 10, '\n');
    }
    return kibibytes / 1024;
}

Answer solveOnce(const Board& start, int moves, const Settings& settings, BoundKind bound)
{
    SolveSettings s;
    s.moves = moves;
    s.threads = settings.threads;
    s.timeLimit = settings.limit;
    s.tableMegabytes = tableMegabytesFor(moves);
    s.bound = bound;
    return solve(start, s);
}

struct Measured {
    Answer answer;
    double seconds = 0; // median
    double rate = 0;    // positions a second, median, in millions
    double busy = 0;    // processor time over wall time, median: how many threads kept busy
    double mebibytes = 0; // peak memory, the largest
};

Measured measure(const Board& start, int moves, const Settings& settings, BoundKind bound)
{
    std::vector<double> seconds, rate, busy;
    Measured m;
    const int runs = moves >= 10 ? 1 : settings.repeat;
    for (int r = 0; r < runs; ++r) {
        resetPeakMemory();
        const double processor = processorSeconds();
        const auto began = std::chrono::steady_clock::now();
        m.answer = solveOnce(start, moves, settings, bound);
        busy.push_back((processorSeconds() - processor) / std::max(secondsSince(began), 1e-9));
        m.mebibytes = std::max(m.mebibytes, peakMebibytes());
        seconds.push_back(m.answer.seconds);
        rate.push_back(static_cast<double>(m.answer.nodes) / std::max(m.answer.seconds, 1e-9) / 1e6);
    }
    m.seconds = median(seconds);
    m.rate = median(rate);
    m.busy = median(busy);
    return m;
}

std::string timeOf(const Measured& m)
{
    char text[32];
    std::snprintf(text, sizeof text, m.answer.proven ? "%.3f" : ">%.0f", m.seconds);
    return text;
}

// Time to the proof, positions, positions per second, how many threads were
// kept busy and the peak memory, for each position and horizon; with the
// baseline, the older search's figures and the share of its time the new one takes.
void horizons(const Settings& settings)
{
    std::printf("proofs, %d threads, limit %.0f s, median of %d runs (1 run for 10 moves)\n", settings.threads,
                settings.limit, settings.repeat);
    std::printf("%-15s %5s %5s %6s %9s %12s %8s %8s %7s", "position", "moves", "best", "proven", "proof s",
                "positions", "Mpos/s", "cpu/wall", "MiB");
    if (settings.baseline)
        std::printf(" %9s %12s %8s %7s", "old s", "old pos", "cpu/wall", "new/old");
    std::printf("\n");
    std::vector<FixturePosition> positions{{"start", nullptr}};
    positions.insert(positions.end(), kFixturePositions.begin(), kFixturePositions.end());
    for (const FixturePosition& position : positions) {
        if (!settings.position.empty() && settings.position != position.name)
            continue;
        const Board start = position.board ? parseBoard(position.board, position.name) : Board::starting();
        for (int moves = settings.only ? settings.only : 5; moves <= (settings.only ? settings.only : 10); ++moves) {
            const Measured now = measure(start, moves, settings, settings.bound);
            std::printf("%-15s %5d %5d %6s %9s %12llu %8.2f %8.2f %7.0f", position.name, moves, now.answer.line.score,
                        now.answer.proven ? "yes" : "no", timeOf(now).c_str(),
                        static_cast<unsigned long long>(now.answer.nodes), now.rate, now.busy, now.mebibytes);
            if (settings.baseline) {
                const Measured old = measure(start, moves, settings, settings.baselineBound);
                std::printf(" %9s %12llu %8.2f %6.2fx%s", timeOf(old).c_str(),
                            static_cast<unsigned long long>(old.answer.nodes), old.busy,
                            now.seconds / std::max(old.seconds, 1e-9),
                            old.answer.proven && old.answer.line.score != now.answer.line.score ? "  MISMATCH" : "");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
}

// How a review's total lost narrowed: seconds, and the range then.
struct RangeAt {
    double seconds;
    Range lost;
};

// The ranges as bars on one scale of points, a row whenever the range changed.
void printChart(const std::string& name, const std::vector<RangeAt>& ranges)
{
    if (ranges.empty())
        return;
    constexpr int kWidth = 60;
    const int top = std::max(1, ranges.front().lost.high);
    std::printf("  %s: the total lost, known to lie in the bar, over time (0 to %d points across)\n", name.c_str(), top);
    for (const RangeAt& at : ranges) {
        const auto column = [&](int points) { return std::clamp(points * kWidth / top, 0, kWidth); };
        std::string bar(static_cast<std::size_t>(kWidth + 1), ' ');
        for (int c = column(at.lost.low); c <= column(at.lost.high); ++c)
            bar[static_cast<std::size_t>(c)] = '#';
        std::printf("  %8.3f s %4d-%-4d |%s|\n", at.seconds, at.lost.low, at.lost.high, bar.c_str());
    }
}

// The games to review: the bench's three, the random ones and the files'.
std::vector<ReviewGame> gamesToReview(const Settings& settings, const Line& best)
{
    std::vector<ReviewGame> games = benchGames(best);
    for (ReviewGame& game : randomGames(settings.randomGames, settings.seed))
        games.push_back(std::move(game));
    for (const std::string& path : settings.gameFiles) {
        auto game = gameFromFile(path);
        if (const auto* why = std::get_if<std::string>(&game)) {
            std::fprintf(stderr, "brammelot-solve-bench: %s\n", why->c_str());
            std::exit(1);
        }
        games.push_back(std::get<ReviewGame>(std::move(game)));
    }
    return games;
}

// A game's review against the proof: ratios of wall time, processor time and positions.
struct ReviewRatios {
    double wall, processor, positions;
};

// Reviews one game --repeat times on a table of its own, prints its row (and
// its chart where asked) and returns its ratios to the proof's figures.
ReviewRatios reviewOne(const ReviewGame& game, const SolveSettings& s, const Settings& settings, const Answer& proof,
                       double proofTime, double proofProcessorTime)
{
    std::vector<double> firstTables, seconds, processorTimes;
    std::vector<std::uint64_t> searched;
    std::vector<RangeAt> ranges;
    GameReview review;
    for (int r = 0; r < settings.repeat; ++r) {
        const auto began = std::chrono::steady_clock::now();
        const double processor = processorSeconds();
        double firstTable = -1;
        ranges.clear();
        Solver solver(tableMegabytesFor(10));
        review = reviewGame(Board::starting(), game.jumps, 10, solver, s,
                            [&](const GameReview& sofar, const ReviewProgress& progress) {
            // The game itself fills every row with a line at once; the table
            // is whole once the quick lines are in and the first proof begins.
            if (firstTable < 0 && progress.position > 0)
                firstTable = secondsSince(began);
            searched = progress.searched;
            if (ranges.empty() || !(ranges.back().lost == sofar.lost()))
                ranges.push_back({secondsSince(began), sofar.lost()});
        });
        seconds.push_back(secondsSince(began));
        processorTimes.push_back(processorSeconds() - processor);
        firstTables.push_back(firstTable);
    }
    const Range lost = review.lost();
    const std::string lostText = lost.proven() ? std::to_string(lost.low)
                                               : std::to_string(lost.low) + "-" + std::to_string(lost.high);
    const std::uint64_t positions = std::accumulate(searched.begin(), searched.end(), std::uint64_t{0});
    const ReviewRatios ratios{median(seconds) / std::max(proofTime, 1e-9),
                              median(processorTimes) / std::max(proofProcessorTime, 1e-9),
                              static_cast<double>(positions) / static_cast<double>(std::max<std::uint64_t>(proof.nodes, 1))};
    std::printf("%-18s %6d %9s %6s %13.3f %10.3f %7.2fx %11.3f %7.2fx %12llu %7.2fx\n", game.name.c_str(),
                review.score, lostText.c_str(), review.proven() ? "yes" : "no", median(firstTables), median(seconds),
                ratios.wall, median(processorTimes), ratios.processor, static_cast<unsigned long long>(positions),
                ratios.positions);
    // Where the positions went: each position's proof along the game, by moves left.
    std::printf("  positions by moves left:");
    for (std::size_t k = 0; k < searched.size(); ++k) {
        if (searched[k] > 0)
            std::printf(" %zu: %llu", 10 - k, static_cast<unsigned long long>(searched[k]));
    }
    std::printf("\n");
    if (game.name == settings.chart)
        printChart(game.name, ranges);
    std::fflush(stdout);
    return ratios;
}

// Whole games' reviews against the ten-move proof from the start, each on a
// table of its own, in the same run, with the bound measured: when the first
// full table (a quick line from every position) is there, and when every
// figure is proven. Medians of --repeat runs, then the median over the games.
void reviews(const Settings& settings)
{
    SolveSettings s;
    s.moves = 10;
    s.threads = settings.threads;
    s.timeLimit = settings.limit;
    s.tableMegabytes = tableMegabytesFor(10);
    s.bound = settings.bound;
    Answer proof;
    std::vector<double> proofSeconds, proofProcessor;
    for (int r = 0; r < settings.repeat; ++r) {
        const double processor = processorSeconds();
        proof = solve(Board::starting(), s);
        proofSeconds.push_back(proof.seconds);
        proofProcessor.push_back(processorSeconds() - processor);
    }
    const double proofTime = median(proofSeconds);
    const double proofProcessorTime = median(proofProcessor);
    std::printf("reviews of ten-move games, %d threads, median of %d runs, against the ten-move proof from the start: "
                "%.3f s (processor %.3f s), %llu positions%s\n",
                settings.threads, settings.repeat, proofTime, proofProcessorTime,
                static_cast<unsigned long long>(proof.nodes), proof.proven ? "" : " (not proven)");
    // Processor seconds are the steadier figure on a busy machine.
    std::printf("%-18s %6s %9s %6s %13s %10s %8s %11s %8s %12s %8s\n", "game", "score", "lost", "proven",
                "first table s", "review s", "ratio", "processor s", "ratio", "positions", "ratio");
    std::vector<double> wall, processor, positions;
    for (const ReviewGame& game : gamesToReview(settings, proof.line)) {
        const ReviewRatios ratios = reviewOne(game, s, settings, proof, proofTime, proofProcessorTime);
        wall.push_back(ratios.wall);
        processor.push_back(ratios.processor);
        positions.push_back(ratios.positions);
    }
    std::printf("median of %zu reviews against the proof: wall %.2fx, processor %.2fx, positions %.2fx\n",
                wall.size(), median(wall), median(processor), median(positions));
}

// `count` of a position's jumps, spread evenly over them in the board's order.
std::vector<BoardJump> someJumps(const Board& board, int count)
{
    JumpList jumps;
    board.legalJumps(jumps);
    std::vector<BoardJump> some;
    const int n = std::min(count, jumps.size);
    for (int i = 0; i < n; ++i)
        some.push_back(jumps.jumps[static_cast<std::size_t>(i * jumps.size / n)]);
    return some;
}

struct Timed {
    std::vector<double> wall, processor;
};

void printTimes(const char* what, const Timed& timed, int unproven)
{
    const auto figures = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times.empty() ? std::array<double, 3>{} : std::array<double, 3>{median(times), times[times.size() * 9 / 10], times.back()};
    };
    const auto wall = figures(timed.wall);
    const auto processor = figures(timed.processor);
    std::printf("%-44s %6zu %8.3f %8.3f %8.3f %10.3f %8.3f %8.3f%s\n", what, timed.wall.size(), wall[0], wall[1], wall[2],
                processor[0], processor[1], processor[2], unproven ? "  NOT ALL PROVEN" : "");
}

// How long a move tried takes to judge, at the positions before every move
// of the review games with at most nine moves left: with the position's
// total known and its proof in the table (practice after a review), and from
// nothing (brammelot-solve --try). Every judgement is proven or counted.
// Wall and processor seconds: on a shared machine the processor time says
// more, and on an idle one the wall time is about it over the threads.
void judgements(const Settings& settings)
{
    SolveSettings s;
    s.moves = 10;
    s.threads = settings.threads;
    s.timeLimit = settings.limit;
    s.bound = settings.bound;
    const Answer proof = solve(Board::starting(), s);
    std::printf("judgements of %d moves at each position with at most 9 moves left of the review games, "
                "%d threads, seconds\n",
                settings.judgements, settings.threads);
    std::printf("%-44s %6s %8s %8s %8s %10s %8s %8s\n", "", "moves", "median", "decile9", "worst", "cpu median",
                "decile9", "worst");
    Timed known, cold, knownNine, coldNine;
    int unproven = 0;
    struct Judged {
        std::string moves;
        Answer best;
        std::vector<BoardJump> tried;
    };
    std::vector<Judged> judged;
    for (const auto& [name, played] : benchGames(proof.line)) {
        Board board = Board::starting();
        for (std::size_t k = 0; k < played.size(); ++k) {
            const int left = 10 - static_cast<int>(k);
            if (left <= 9) {
                SolveSettings judging = s;
                Solver solver(tableMegabytesFor(left));
                brammelot::analysis::Judge judge(solver);
                judging.moves = left;
                const Answer best = solver.solve(board, judging);
                if (best.proven)
                    judge.learn(board, left, best.line);
                const auto timeOne = [&](brammelot::analysis::Judge& by, const BoardJump& jump, Timed& all, Timed& nine) {
                    const double processor = processorSeconds();
                    const auto began = std::chrono::steady_clock::now();
                    unproven += by.judge(board, left, jump, s).proven() ? 0 : 1;
                    all.wall.push_back(secondsSince(began));
                    all.processor.push_back(processorSeconds() - processor);
                    if (left == 9) {
                        nine.wall.push_back(all.wall.back());
                        nine.processor.push_back(all.processor.back());
                    }
                };
                const std::vector<BoardJump> tried = someJumps(board, settings.judgements);
                if (left == 9)
                    judged.push_back({brammelot::analysis::moveText(std::vector(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(k))),
                                      best, tried});
                for (const BoardJump& jump : tried) {
                    timeOne(judge, jump, known, knownNine);
                    Solver fresh(tableMegabytesFor(left));
                    brammelot::analysis::Judge unaided(fresh);
                    timeOne(unaided, jump, cold, coldNine);
                }
            }
            board.play(played[k]);
        }
        std::fprintf(stderr, "%s done\n", name.c_str());
    }
    printTimes("total known (after a review), all positions", known, unproven);
    printTimes("total known (after a review), 9 moves left", knownNine, 0);
    printTimes("from nothing (--try), all positions", cold, 0);
    printTimes("from nothing (--try), 9 moves left", coldNine, 0);
    // What was judged with nine moves left, for the page's worker to judge
    // the same (web/bench/judgements).
    for (const Judged& j : judged) {
        std::string tried;
        for (const BoardJump& jump : j.tried)
            tried += (tried.empty() ? "" : ",") + brammelot::analysis::jumpName(jump);
        std::printf("nine left after %s: best %d%s line %s tried %s\n", j.moves.c_str(), j.best.line.score,
                    j.best.proven ? "" : " (not proven)", brammelot::analysis::moveText(j.best.line.jumps).c_str(),
                    tried.c_str());
    }
    std::fflush(stdout);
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
            solved = solveOnce(Board::starting(), moves, settings, settings.bound).line.score;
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
    std::string bound = "priced";
    app.add_option("--bound", bound,
                   "The bound to measure: priced (the solver's), caps (unpriced) or stones (the oldest)")
        ->check(CLI::IsMember({"priced", "caps", "stones"}));
    std::string baseline = "caps";
    app.add_option("--baseline", baseline, "The search to compare with: caps (default), stones or priced")
        ->check(CLI::IsMember({"priced", "caps", "stones"}));
    app.add_option("--position", settings.position, "Measure this position alone: start or a fixture's name");
    app.add_flag("--reviews", settings.reviews, "Measure reviews of whole games against the ten-move proof, alone");
    app.add_option("--random-games", settings.randomGames,
                   "With --reviews: also review N games of random moves (default 20)")
        ->type_name("N")
        ->check(brammelot::cli::wholeNumber(0, 1000));
    app.add_option("--seed", settings.seed, "With --reviews: the random games' seed (default 1)")->type_name("N");
    app.add_option("--game", settings.gameFiles, "With --reviews: also review the game in this result file")
        ->type_name("FILE");
    app.add_option("--chart", settings.chart,
                   "With --reviews: draw how this game's total lost narrowed over time (a game's name in the table)")
        ->type_name("GAME");
    app.add_option("--judgements", settings.judgements,
                   "Measure judging N moves tried at every position of the review games with at most "
                   "nine moves left, alone")
        ->type_name("N")
        ->check(brammelot::cli::wholeNumber(1, 100));
    app.add_flag("!--no-baseline", settings.baseline, "Measure the solver's bound alone, not the older one beside it");
    if (const auto done = brammelot::cli::parse(app, std::vector<std::string>(argv + 1, argv + argc), stdout, stderr))
        return *done;
    const auto kindOf = [](const std::string& name) {
        return name == "stones" ? BoundKind::stoneCount : name == "caps" ? BoundKind::jumpCaps : BoundKind::pricedCaps;
    };
    settings.bound = kindOf(bound);
    settings.baselineBound = kindOf(baseline);
    if (settings.judgements > 0) {
        judgements(settings);
    } else if (settings.reviews) {
        reviews(settings);
    } else {
        horizons(settings);
        if (settings.only == 0)
            againstExhaustive(settings);
    }
    return brammelot::cli::outputWritten(app.get_name(), stdout, stderr) ? 0 : 1;
}
