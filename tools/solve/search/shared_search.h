#pragma once

#include "line.h"
#include "transposition.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace brammelot::solve {

// What the search threads share: the best line so far, the table, the count
// of positions visited and the order to stop.
class SharedSearch {
public:
    using Clock = std::chrono::steady_clock;

    explicit SharedSearch(TranspositionTable& sharedTable) : table(sharedTable) {}

    [[nodiscard]] int best() const { return best_.load(std::memory_order_relaxed); }
    // Keeps `line` if it beats the best so far.
    void offer(const std::vector<BoardJump>& jumps, int score);
    [[nodiscard]] Line bestLine() const;
    [[nodiscard]] double seconds() const;

    TranspositionTable& table; // may outlive the search, to serve the next one
    std::atomic<std::uint64_t> nodes{0};
    std::atomic<bool> stop{false};

private:
    const Clock::time_point start_ = Clock::now();
    std::atomic<int> best_{-1};
    mutable std::mutex mutex_;
    Line line_;
};

} // namespace brammelot::solve
