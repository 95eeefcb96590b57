#pragma once

#include "line.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace brammelot::solve {

struct SolveSettings {
    int moves = 10;
    int threads = 1;
    double timeLimit = 0; // seconds; 0 for none
    std::size_t tableMegabytes = 256;
    // Beam searches run before the proof, each offering its line: a quick
    // narrow one first, then a wider one that often finds the optimum.
    std::vector<int> beamWidths{1000, 3000};
};

// What the search knows at some moment.
struct SolveStatus {
    double seconds = 0;
    std::uint64_t nodes = 0;
    int best = 0;
    int bound = 0; // no line scores more
};

struct Answer {
    Line line;
    int bound = 0;       // proven: no line scores more
    bool proven = false; // line.score == bound
    std::uint64_t nodes = 0;
    double seconds = 0;
    double secondsToBest = 0; // when the best line was first found
};

// A table size that suits a search of `moves` jumps.
[[nodiscard]] std::size_t tableMegabytesFor(int moves);

// Finds the best line of `settings.moves` jumps from `start`: a beam search
// first for a strong line to beat, then a branch-and-bound search over all
// lines, split over the threads. `onStatus` is called now and then from the
// calling thread while the search runs.
[[nodiscard]] Answer solve(const Board& start, const SolveSettings& settings,
                           const std::function<void(const SolveStatus&)>& onStatus = {});

} // namespace brammelot::solve
