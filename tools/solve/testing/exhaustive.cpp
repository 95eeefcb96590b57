/*
 * Plain recursion plays each legal jump on its own copy of the board and keeps the highest total,
 * with neither bounds nor a table to skip positions met before.
 */
#include "exhaustive.h"

#include <algorithm>

namespace brammelot::solve {
namespace {

int best(const Board& board, int moves, std::uint64_t& nodes)
{
    if (moves == 0)
        return 0;
    JumpList jumps;
    board.legalJumps(jumps);
    // Stays 0 where no jump is legal, so a line may end early.
    int points = 0;
    for (const BoardJump& jump : jumps) {
        ++nodes;
        Board next = board;
        next.play(jump);
        points = std::max(points, jump.points + best(next, moves - 1, nodes));
    }
    return points;
}

} // namespace

int exhaustiveBest(const Board& start, int moves, std::uint64_t* nodes)
{
    std::uint64_t count = 0;
    const int points = best(start, moves, count);
    if (nodes)
        *nodes = count;
    return points;
}

} // namespace brammelot::solve
