#include "search_thread.h"

#include "bound.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace brammelot::solve {
namespace {

// Positions this close to the end are not worth a table entry; only they may
// skip lines (see skippable), so every entry holds for all the lines below it.
constexpr int kStoredFrom = 3;
// With caps, positions with fewer moves left than this skip the stone count
// bound: so near the end the caps are much the tighter, and cheaper to ask.
// Higher settles the start's proof in fewer instructions (nine moves, from
// 4, 6 and never: 32.7, 29.1 and 28.7 G) but doubles the positions a proof
// from the midgame fixture searches (ten moves: 5.7 M from 4, 10.7 M from 6).
constexpr int kStoneCountFrom = 4;
constexpr int kNoBound = 1000;
// Positions with fewer moves left than this keep the caps they inherit.
constexpr int kFreshCapsFrom = 4;

// The squares a jump reads or changes: where it starts, what it jumps, where it lands.
SquareSet footprint(const BoardJump& jump, int number)
{
    SquareSet squares = jumpPath(jump.from, number, jump.direction).jumped;
    squares.add(jump.from);
    squares.add(jump.to);
    return squares;
}

// Two jumps on disjoint squares neither block nor change each other, so both
// orders reach the same position with the same points. Of two such jumps in a
// row only the order with the smaller (square, direction) first is searched.
// The order that sorts smallest among all the orders of a line never has such
// a pair the wrong way round, so it is never skipped, as long as the node the
// line starts from searches all its children: nodes with kStoredFrom moves or
// more always do. `previousSquares` is the footprint of the jump that led here.
bool skippable(const BoardJump& jump, const Board& board, const BoardJump* previous, const SquareSet& previousSquares)
{
    if (previous == nullptr || jump.from * 8 + jump.direction >= previous->from * 8 + previous->direction)
        return false;
    return !footprint(jump, board.stone(jump.from)).meets(previousSquares);
}

SquareSet previousFootprint(const Board& board, const BoardJump* previous)
{
    return previous ? footprint(*previous, board.stone(previous->to)) : SquareSet{};
}

} // namespace

int SearchThread::search(const Board& board, int moves, const std::vector<BoardJump>& prefix, int scored)
{
    assert(moves >= 1 && moves < static_cast<int>(caps_.size()));
    assert(board.consistent());
    path_ = prefix;
    aborted_ = false;
    bool exact = false;
    Bounds bounds;
    if (jumpCaps_) {
        caps_[static_cast<std::size_t>(moves)] = JumpCaps(board);
        bounds.caps.emplace(caps_[static_cast<std::size_t>(moves)], SquareSet{}, moves);
    }
    const int points = visit(board, moves, scored, nullptr, std::move(bounds), exact);
    flushNodes();
    return points;
}

void SearchThread::flushNodes()
{
    shared_.nodes.fetch_add(nodes_, std::memory_order_relaxed);
    nodes_ = 0;
}

int SearchThread::lastJump(const Board& board, const JumpList& jumps, int scored, const BoardJump* previous, bool& exact)
{
    assert(jumps.size > 0);
    const SquareSet previousSquares = previousFootprint(board, previous);
    const BoardJump* best = nullptr;
    for (const BoardJump& jump : jumps) {
        if ((best == nullptr || jump.points > best->points) && !skippable(jump, board, previous, previousSquares))
            best = &jump;
    }
    if (best == nullptr) {
        exact = false; // every jump here is searched in the other order: nothing to answer for
        return -1;
    }
    if (scored + best->points > shared_.best()) {
        path_.push_back(*best);
        shared_.offer(path_, scored + best->points);
        path_.pop_back();
    }
    return best->points;
}

namespace {

template <SearchBound B>
int here(const std::optional<B>& bound)
{
    return bound ? bound->here() : kNoBound;
}

template <SearchBound B>
int afterAnyJump(const std::optional<B>& bound)
{
    return bound ? bound->afterAnyJump() : kNoBound;
}

} // namespace

int SearchThread::Bounds::here() const
{
    return std::min({solve::here(stones), solve::here(caps), solve::here(priced)});
}

int SearchThread::Bounds::afterAnyJump() const
{
    return std::min({solve::afterAnyJump(stones), solve::afterAnyJump(caps), solve::afterAnyJump(priced)});
}

SearchThread::Bounds SearchThread::Bounds::after(const Board& board, const BoardJump& jump) const
{
    return {std::nullopt, caps ? std::optional(caps->after(board, jump)) : std::nullopt,
            priced ? std::optional(priced->after(board, jump)) : std::nullopt};
}

// The cheaper caps first: what they settle the stones need not work out.
int SearchThread::Bounds::afterJump(const Board& board, const BoardJump& jump, int need) const
{
    int bound = caps ? caps->afterJump(board, jump, need) : kNoBound;
    if (priced && bound > need)
        bound = std::min(bound, priced->afterJump(board, jump, need));
    if (stones && bound > need)
        bound = std::min(bound, stones->afterJump(board, jump, need));
    return bound;
}

// Lists the children worth a visit, most promising first, and answers the
// best bound among those left out (-1 if none).
int SearchThread::listChildren(const Board& board, const JumpList& jumps, int moves, int need, const Bounds& bounds,
                         const BoardJump* previous, std::vector<Child>& children) const
{
    const int anyChild = bounds.afterAnyJump();
    const SquareSet previousSquares = previousFootprint(board, previous);
    int leftOut = -1;
    children.clear();
    for (const BoardJump& jump : jumps) {
        if (jump.points + anyChild <= need) {
            leftOut = std::max(leftOut, jump.points + anyChild);
            continue;
        }
        if (skippable(jump, board, previous, previousSquares))
            continue;
        const int bound = jump.points + bounds.afterJump(board, jump, need - jump.points);
        if (bound <= need) {
            leftOut = std::max(leftOut, bound);
            continue;
        }
        children.push_back({jump, bound, 0});
        if (moves - 1 >= kStoredFrom) {
            children.back().hash = board.hashAfter(jump);
            shared_.table.prefetch(children.back().hash, moves - 1);
        }
    }
    std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return a.bound != b.bound ? a.bound > b.bound : a.jump.points > b.jump.points;
    });
    return leftOut;
}

// Bounds worked out for this position itself, where the inherited ones fail:
// priced caps of its own far from the end; nearer, the inherited caps worked
// out again with nothing landed yet (priced ones keep their prices); the
// choice is measured in tools/solve/bench/README.md.
void SearchThread::freshenBounds(const Board& board, int moves, Bounds& bounds)
{
    // The slot of this position's moves left: those below it have fewer,
    // so none of them overwrites what the subtree inherits.
    const auto slot = static_cast<std::size_t>(moves);
    if (pricedFrom_ > 0 && moves >= pricedFrom_) {
        pricedCaps_[slot] = PricedCaps(board, moves);
        bounds.priced.emplace(pricedCaps_[slot], SquareSet{}, moves);
    } else if (moves < kFreshCapsFrom) {
        return;
    } else if (bounds.priced) {
        if (bounds.priced->landed().count() > 0) {
            pricedCaps_[slot] = PricedCaps(board, *bounds.priced);
            bounds.priced.emplace(pricedCaps_[slot], SquareSet{}, moves);
        }
    } else if (bounds.caps && bounds.caps->landedCount() > 0) {
        bounds.caps->anchorAt(board, caps_[slot]);
    }
}

// A child the table already knows enough of is not worth making: what visit
// would answer from the table is taken straight into `reached` or `bounded`.
bool SearchThread::settledByTable(const Child& child, int moves, int scored, int& reached, int& bounded)
{
    Known known;
    if (!shared_.table.find(child.hash, moves, known) || scored + child.jump.points + known.points > shared_.best())
        return false;
    ++nodes_;
    const int points = child.jump.points + known.points;
    (known.exact ? reached : bounded) = std::max(known.exact ? reached : bounded, points);
    return true;
}

// Answers an upper bound on the points still to come; `exact` says whether
// it is also reached. A bound found under one best line stays a bound under
// any other, so everything stored in the table holds for every later visit.
int SearchThread::visit(const Board& board, int moves, int scored, const BoardJump* previous, Bounds bounds,
                        bool& exact)
{
    ++nodes_;
    if ((nodes_ & 0xFFF) == 0)
        flushNodes();
    if (aborted_ || shared_.stop.load(std::memory_order_relaxed)) {
        aborted_ = true;
        exact = false;
        return stoneCountBound(board, moves);
    }
    Known known;
    if (moves >= kStoredFrom && shared_.table.find(board.hash(), moves, known)
        && scored + known.points <= shared_.best()) {
        exact = known.exact;
        return known.points;
    }
    if (!bounds.caps || moves >= kStoneCountFrom)
        bounds.stones.emplace(board, moves);
    if (const int bound = bounds.here(); moves >= 2 && scored + bound <= shared_.best()) {
        exact = false;
        return bound;
    }
    JumpList jumps;
    board.legalJumps(jumps);
    exact = true;
    if (jumps.size == 0) {
        shared_.offer(path_, scored);
        return 0;
    }
    if (moves == 1)
        return lastJump(board, jumps, scored, previous, exact);

    // The best jump here and the bound after any jump may settle the position
    // before a child is made. Fresh bounds cost more than inherited ones, so
    // they are worked out only where those fail, and then serve the subtree.
    int bestJump = 0;
    for (const BoardJump& jump : jumps)
        bestJump = std::max(bestJump, static_cast<int>(jump.points));
    int bound = bestJump + bounds.afterAnyJump();
    if (scored + bound > shared_.best()) {
        freshenBounds(board, moves, bounds);
        bound = std::min(bound, bestJump + bounds.afterAnyJump());
    }
    if (scored + bound <= shared_.best()) {
        exact = false;
        if (moves >= kStoredFrom)
            shared_.table.store(board.hash(), moves, {bound, false});
        return bound;
    }

    assert(moves > 1 && moves < static_cast<int>(children_.size())); // one list per moves left
    std::vector<Child>& children = children_[static_cast<std::size_t>(moves)];
    int reached = -1; // best exact value among the children
    // best bound among the children not solved exactly
    int bounded = listChildren(board, jumps, moves, shared_.best() - scored, bounds,
                               moves >= kStoredFrom ? nullptr : previous, children);
    for (const Child& child : children) {
        if (scored + child.bound <= shared_.best()) {
            bounded = std::max(bounded, child.bound); // the rest are sorted below it
            break;
        }
        if (moves - 1 >= kStoredFrom && settledByTable(child, moves - 1, scored, reached, bounded))
            continue;
        Board next = board;
        next.play(child.jump);
        path_.push_back(child.jump);
        bool childExact = false;
        const int after = visit(next, moves - 1, scored + child.jump.points, &child.jump,
                                bounds.after(board, child.jump), childExact);
        path_.pop_back();
        if (aborted_)
            return stoneCountBound(board, moves);
        const int points = child.jump.points + after;
        (childExact ? reached : bounded) = std::max(childExact ? reached : bounded, points);
    }
    const int points = std::max(reached, bounded);
    exact = reached >= 0 && reached >= bounded;
    if (moves >= kStoredFrom)
        shared_.table.store(board.hash(), moves, {points, exact});
    return points;
}

} // namespace brammelot::solve
