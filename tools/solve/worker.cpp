/*
 * Searches depth first for the jumps that add the most points, cutting branches that cannot beat
 * the best score held in shared_. search sets up the path and calls visit, which recurses through
 * the children that listChildren has sorted and leaves the last move to lastJump. Better lines go
 * out through shared_.offer with the jumps in path_, so each push onto path_ must be popped before
 * the next sibling is tried.
 */
#include "worker.h"

#include "bound.h"

#include <algorithm>

namespace brammelot::solve {

// prefix must hold the jumps that led to board, and scored the points they made, since both go
// into the offers. The answer leaves scored out and may be only an upper bound, as exact is
// dropped here.
int Worker::search(const Board& board, int moves, const std::vector<BoardJump>& prefix, int scored)
{
    path_ = prefix;
    aborted_ = false;
    bool exact = false;
    const int points = visit(board, moves, scored, exact);
    flushNodes();
    return points;
}

void Worker::flushNodes()
{
    shared_.nodes.fetch_add(nodes_, std::memory_order_relaxed);
    nodes_ = 0;
}

int Worker::lastJump(const JumpList& jumps, int scored)
{
    // Needs at least one jump to point at; visit returns on an empty list before calling this.
    const BoardJump* best = std::max_element(
        jumps.begin(), jumps.end(), [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; });
    if (scored + best->points > shared_.best()) {
        path_.push_back(*best);
        shared_.offer(path_, scored + best->points);
        path_.pop_back();
    }
    return best->points;
}

void Worker::listChildren(const Board& board, const JumpList& jumps, int moves, std::vector<Child>& children) const
{
    std::array<int, kHighestStone + 1> counts{};
    for (int number = 1; number <= kHighestStone; ++number)
        counts[static_cast<std::size_t>(number)] = board.stonesNumbered(number);
    children.clear();
    for (const BoardJump& jump : jumps) {
        // Takes the stones on the jump's path off the counts, so the bound is found without
        // playing the jump on a copy of the board.
        const JumpPath& path = jumpPath(jump.from, board.stone(jump.from), jump.direction);
        auto left = counts;
        for (int k = 0; k < path.length; ++k)
            --left[static_cast<std::size_t>(board.stone(path.squares[static_cast<std::size_t>(k)]))];
        children.push_back({jump, jump.points + upperBound(left, moves - 1)});
    }
    std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return a.bound != b.bound ? a.bound > b.bound : a.jump.points > b.jump.points;
    });
}

// Answers an upper bound on the points still to come; `exact` says whether
// it is also reached. A bound found under one best line stays a bound under
// any other, so everything stored in the table holds for every later visit.
int Worker::visit(const Board& board, int moves, int scored, bool& exact)
{
    ++nodes_;
    if ((nodes_ & 0xFFF) == 0)
        flushNodes();
    if (aborted_ || shared_.stop.load(std::memory_order_relaxed)) {
        aborted_ = true;
        exact = false;
        return upperBound(board, moves);
    }
    Known known;
    const bool stored = moves > 1 && shared_.table.find(board.hash(), moves, known);
    // Even an exact answer is searched again when it would beat the best: the table keeps points
    // but no jumps, and an offer needs the whole path.
    if (stored && scored + known.points <= shared_.best()) {
        exact = known.exact;
        return known.points;
    }
    JumpList jumps;
    board.legalJumps(jumps);
    exact = true;
    if (jumps.size == 0) {
        shared_.offer(path_, scored);
        return 0;
    }
    if (moves == 1)
        return lastJump(jumps, scored);

    // One list for each number of moves left: the recursion below fills the list for moves - 1, so
    // the one being walked here stays intact.
    std::vector<Child>& children = children_[static_cast<std::size_t>(moves)];
    listChildren(board, jumps, moves, children);
    int reached = -1; // best exact value among the children
    int bounded = -1; // best bound among those not solved exactly
    for (const Child& child : children) {
        if (scored + child.bound <= shared_.best()) {
            bounded = std::max(bounded, child.bound); // the rest are sorted below it
            break;
        }
        Board next = board;
        next.play(child.jump);
        path_.push_back(child.jump);
        bool childExact = false;
        const int after = visit(next, moves - 1, scored + child.jump.points, childExact);
        path_.pop_back();
        if (aborted_)
            return upperBound(board, moves);
        const int points = child.jump.points + after;
        (childExact ? reached : bounded) = std::max(childExact ? reached : bounded, points);
    }
    const int points = std::max(reached, bounded);
    // With reached 40 and bounded 37 the answer is 40 and exact; with bounded 45 it is 45 and only
    // a bound, since that child might still give more than 40.
    exact = reached >= bounded;
    shared_.table.store(board.hash(), moves, {points, exact});
    return points;
}

} // namespace brammelot::solve
