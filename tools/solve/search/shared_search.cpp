/*
 * Shares the best line among searching threads, which read its score without taking the lock.
 */
#include "shared_search.h"

#include <cassert>
#include <numeric>

namespace brammelot::solve {

void SharedSearch::offer(const std::vector<BoardJump>& jumps, int score)
{
    assert(score == std::accumulate(jumps.begin(), jumps.end(), 0,
                                    [](int sum, const BoardJump& jump) { return sum + jump.points; }));
    if (score <= best())
        return;
    const std::lock_guard lock(mutex_);
    // Another thread may have raised the best before the lock was taken: unchecked, 40 could
    // replace 42.
    if (score <= best())
        return;
    line_ = {jumps, score};
    // Relaxed is enough: a stale, lower score only makes a search prune less.
    best_.store(score, std::memory_order_relaxed);
}

Line SharedSearch::bestLine() const
{
    const std::lock_guard lock(mutex_);
    return line_;
}

double SharedSearch::seconds() const
{
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

} // namespace brammelot::solve
