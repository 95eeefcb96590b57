#include "bound.h"

#include <algorithm>

namespace brammelot::solve {

// Why this never underestimates:
// - Every point is a stone taken off the field, and a stone leaves only once,
//   so the points of any line are the sum of the numbers of distinct stones.
// - A jump takes as many stones as the number of the stone that jumps, and
//   that stone is still on the field, so one jump takes at most `highest`
//   stones, where `highest` is the largest number now on the field (numbers
//   never grow: stones keep theirs when they move), and the whole line takes
//   at most moves * highest stones, and never the last stone standing.
// - So the points are at most the sum of that many of the largest numbers now
//   on the field.
int upperBound(const std::array<int, kHighestStone + 1>& counts, int moves)
{
    int highest = kHighestStone;
    while (highest > 0 && counts[static_cast<std::size_t>(highest)] == 0)
        --highest;
    int stones = 0;
    for (int number = 1; number <= kHighestStone; ++number)
        stones += counts[static_cast<std::size_t>(number)];
    int left = std::min(moves * highest, stones - 1);
    int points = 0;
    for (int number = highest; number > 0 && left > 0; --number) {
        const int taken = std::min(left, counts[static_cast<std::size_t>(number)]);
        points += taken * number;
        left -= taken;
    }
    return points;
}

int upperBound(const Board& board, int moves)
{
    std::array<int, kHighestStone + 1> counts{};
    for (int number = 1; number <= kHighestStone; ++number)
        counts[static_cast<std::size_t>(number)] = board.stonesNumbered(number);
    return upperBound(counts, moves);
}

} // namespace brammelot::solve
