#include "bound.h"

#include <algorithm>
#include <bit>

// Why upperBound never underestimates:
// - Every point is a stone taken off the field, and a stone leaves only once,
//   so the points of any line are the sum of the numbers of distinct stones,
//   never including the last stone standing.
// - A jump takes exactly as many stones as the number of the stone that
//   jumps. Numbers never change and no stone is ever added, so every jump is
//   made by a stone numbered `highest` or, failing that, at most `below`.
// - A stone numbered `highest` first jumps at move highestFrom or later (see
//   movesBeforeJump), and any later jump of the same stone comes later still.
//   So move t takes at most `highest` stones if t >= highestFrom, else at most
//   `below`, and the whole line at most stonesTaken of them.
// - So the points are at most the sum of that many of the largest numbers now
//   on the field: topStones.
// A child's limit is its parent's, one move on: everything above holds for
// the lines through the child, as they are lines from the parent.

namespace brammelot::solve {
namespace {

constexpr int kNever = 1000;

int highestBelow(const NumberCounts& counts, int limit)
{
    int number = limit - 1;
    while (number > 0 && counts[static_cast<std::size_t>(number)] == 0)
        --number;
    return number;
}

// The fewest moves before the stone on `from`, numbered `number`, can jump
// from there: a stone must first land on each empty square it would jump, one
// landing a move, and the stone on its landing square must first leave, which
// takes a move too (perhaps the same one). Never, for a stone with no landing
// square on the field in any direction.
int movesBeforeJump(const Board& board, int from, int number)
{
    const SquareSet& occupied = board.occupiedSquares();
    int fewest = kNever;
    for (int d = 0; d < 8; ++d) {
        const JumpPath& path = jumpPath(from, number, d);
        if (path.target < 0)
            continue;
        const int landings = std::popcount(path.jumped.low & ~occupied.low)
                             + std::popcount(path.jumped.high & ~occupied.high);
        fewest = std::min(fewest, std::max(landings, occupied.has(path.target) ? 1 : 0));
    }
    return fewest;
}

} // namespace

NumberCounts countsOf(const Board& board)
{
    NumberCounts counts{};
    for (int number = 1; number <= kHighestStone; ++number)
        counts[static_cast<std::size_t>(number)] = board.stonesNumbered(number);
    return counts;
}

TakeLimit takeLimit(const Board& board)
{
    const NumberCounts counts = countsOf(board);
    TakeLimit limit;
    limit.highest = highestBelow(counts, kHighestStone + 1);
    limit.below = highestBelow(counts, limit.highest);
    if (limit.highest == 0)
        return limit;
    limit.highestFrom = kNever;
    forEachSquare(board.squaresNumbered(limit.highest), [&](int from) {
        limit.highestFrom = std::min(limit.highestFrom, movesBeforeJump(board, from, limit.highest));
    });
    return limit;
}

int stonesTaken(const TakeLimit& limit, int first, int moves)
{
    const int early = std::clamp(limit.highestFrom - first, 0, moves);
    return early * limit.below + (moves - early) * limit.highest;
}

int topStones(const NumberCounts& counts, int taken)
{
    int stones = 0;
    for (int number = 1; number <= kHighestStone; ++number)
        stones += counts[static_cast<std::size_t>(number)];
    int left = std::min(taken, stones - 1);
    int points = 0;
    for (int number = kHighestStone; number > 0 && left > 0; --number) {
        const int here = std::min(left, counts[static_cast<std::size_t>(number)]);
        points += here * number;
        left -= here;
    }
    return points;
}

int upperBound(const Board& board, int moves)
{
    return topStones(countsOf(board), stonesTaken(takeLimit(board), 0, moves));
}

} // namespace brammelot::solve
