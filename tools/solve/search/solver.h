#pragma once

#include "line.h"
#include "transposition.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace brammelot::solve {

// How the search bounds what a position can still score.
enum class BoundKind {
    stoneCount, // the highest stones left, and how soon they can jump
    jumpCaps,   // that, and the most each jump can score where the stones can reach
    pricedCaps, // those, and caps that charge each stone once
};

struct SolveSettings {
    int moves = 10;
    int threads = 1;
    double timeLimit = 0; // seconds; 0 for none
    std::size_t tableMegabytes = 256;
    BoundKind bound = BoundKind::pricedCaps;
    // With priced caps: positions with at least this many moves left work
    // them out. Lower searches fewer positions, each dearer (measured in
    // tools/solve/bench/README.md).
    int pricedFrom = 7;
    // Beam searches run before the proof, each offering its line: a quick
    // narrow one first, then a wider one that often finds the optimum.
    std::vector<int> beamWidths{1000, 3000};
    // What is known from outside that no line beats, if anything: a line
    // that scores it is proven best at once.
    int ceiling = -1;
    // Set from outside (a signal, say) to stop as the time limit would.
    const std::atomic<bool>* interrupt = nullptr;
};

// What the search knows at some moment.
struct SolveStatus {
    double seconds = 0;
    std::uint64_t nodes = 0;
    int best = 0;
    int bound = 0; // no line scores more
    // How far the proof has come: the shares of the search settled, of all.
    std::size_t settled = 0;
    std::size_t shares = 0;
    Line line; // the best line found so far, scoring `best`
};

struct Answer {
    Line line;
    int bound = 0;       // proven: no line scores more
    bool proven = false; // line.score == bound
    std::uint64_t nodes = 0;
    double seconds = 0;
};

// No line of `moves` jumps from `board` scores more: what a search with
// this bound knows of a position before it searches it.
[[nodiscard]] int staticBound(const Board& board, int moves, BoundKind kind);

// A table size that suits a search of `moves` jumps.
[[nodiscard]] std::size_t tableMegabytesFor(int moves);

// Searches that share one table, one after the other: what one search
// learned of a position serves the next, as along the positions of a game.
class Solver {
public:
    explicit Solver(std::size_t tableMegabytes) : table_(tableMegabytes) {}
    [[nodiscard]] Answer solve(const Board& start, const SolveSettings& settings,
                               const std::function<void(const SolveStatus&)>& onStatus = {});

private:
    TranspositionTable table_;
};

// Finds the best line of `settings.moves` jumps from `start`: a beam search
// first for a strong line to beat, then a branch-and-bound search over all
// lines, split over the threads. `onStatus` is called now and then from the
// calling thread while the search runs.
[[nodiscard]] Answer solve(const Board& start, const SolveSettings& settings,
                           const std::function<void(const SolveStatus&)>& onStatus = {});

} // namespace brammelot::solve
