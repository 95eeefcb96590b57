#include "bound.h"

#include <algorithm>

// Why stoneCountBound never underestimates:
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
int movesBeforeJump(const SquareSet& occupied, int from, int number)
{
    int fewest = kNever;
    for (int d = 0; d < 8; ++d) {
        const JumpPath& path = jumpPath(from, number, d);
        if (path.target < 0)
            continue;
        const int landings = (path.jumped - occupied).count();
        fewest = std::min(fewest, std::max(landings, occupied.has(path.target) ? 1 : 0));
    }
    return fewest;
}

// The occupied squares once `jump`, over `jumped`, is made.
SquareSet occupiedAfter(const Board& board, const BoardJump& jump, const SquareSet& jumped)
{
    SquareSet occupied = board.occupiedSquares() - jumped;
    occupied.remove(jump.from);
    occupied.add(jump.to);
    return occupied;
}

// `squaresNumbered(n)` gives the squares of the stones numbered n.
template <class SquaresNumbered>
TakeLimit limitOf(const NumberCounts& counts, const SquareSet& occupied, SquaresNumbered&& squaresNumbered)
{
    TakeLimit limit;
    limit.highest = highestBelow(counts, kHighestStone + 1);
    limit.below = highestBelow(counts, limit.highest);
    if (limit.highest == 0)
        return limit;
    limit.highestFrom = kNever;
    squaresNumbered(limit.highest).forEach([&](int from) {
        limit.highestFrom = std::min(limit.highestFrom, movesBeforeJump(occupied, from, limit.highest));
    });
    return limit;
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
    return limitOf(countsOf(board), board.occupiedSquares(),
                   [&board](int number) { return board.squaresNumbered(number); });
}

TakeLimit takeLimitAfter(const Board& board, const BoardJump& jump, const NumberCounts& countsAfter)
{
    const int mover = board.stone(jump.from);
    const SquareSet& jumped = jumpPath(jump.from, mover, jump.direction).jumped;
    const SquareSet occupied = occupiedAfter(board, jump, jumped);
    return limitOf(countsAfter, occupied, [&](int number) {
        SquareSet squares = board.squaresNumbered(number) - jumped;
        if (number == mover) {
            squares.remove(jump.from);
            squares.add(jump.to);
        }
        return squares;
    });
}

HighestStones::HighestStones(const Board& board) : limit_(takeLimit(board))
{
    if (limit_.highest == 0)
        return;
    board.squaresNumbered(limit_.highest).forEach([&](int from) {
        for (int d = 0; d < 8; ++d) {
            const JumpPath& path = jumpPath(from, limit_.highest, d);
            if (path.target < 0)
                continue;
            if (count_ == static_cast<int>(ways_.size())) {
                count_ = -1;
                return;
            }
            if (count_ >= 0)
                ways_[static_cast<std::size_t>(count_++)] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(d)};
        }
    });
}

// Only the ways of the stones still standing where they stood can change,
// and only by the squares the jump empties or fills; a stone that jumped has
// new ways from where it lands.
TakeLimit HighestStones::after(const Board& board, const BoardJump& jump, const NumberCounts& countsAfter) const
{
    if (count_ < 0 || limit_.highest == 0 || countsAfter[static_cast<std::size_t>(limit_.highest)] == 0)
        return takeLimitAfter(board, jump, countsAfter);
    const int mover = board.stone(jump.from);
    const SquareSet& jumped = jumpPath(jump.from, mover, jump.direction).jumped;
    const SquareSet occupied = occupiedAfter(board, jump, jumped);
    TakeLimit limit = limit_;
    limit.below = highestBelow(countsAfter, limit.highest);
    limit.highestFrom = mover == limit.highest ? movesBeforeJump(occupied, jump.to, mover) : kNever;
    for (int i = 0; i < count_; ++i) {
        const Way& way = ways_[static_cast<std::size_t>(i)];
        if (way.from == jump.from || jumped.has(way.from))
            continue;
        const JumpPath& path = jumpPath(way.from, limit_.highest, way.direction);
        const int landings = (path.jumped - occupied).count();
        limit.highestFrom = std::min(limit.highestFrom, std::max(landings, occupied.has(path.target) ? 1 : 0));
    }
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

int stoneCountBound(const Board& board, int moves)
{
    return topStones(countsOf(board), stonesTaken(takeLimit(board), 0, moves));
}

// Taking stones never raises topStones, so what holds for the stones here
// holds after any jump, one move on.
StoneCountBound::StoneCountBound(const Board& board, int moves)
    : highest_(board), counts_(countsOf(board)), moves_(moves),
      takenAfterAnyJump_(stonesTaken(highest_.limit(), 1, moves - 1)),
      afterAnyJump_(topStones(counts_, takenAfterAnyJump_))
{
}

int StoneCountBound::here() const
{
    return topStones(counts_, stonesTaken(highest_.limit(), 0, moves_));
}

int StoneCountBound::afterJump(const Board& board, const BoardJump& jump, int need) const
{
    NumberCounts left = counts_;
    const JumpPath& path = jumpPath(jump.from, board.stone(jump.from), jump.direction);
    for (int k = 0; k < path.length; ++k)
        --left[static_cast<std::size_t>(board.stone(path.squares[static_cast<std::size_t>(k)]))];
    const int quick = topStones(left, takenAfterAnyJump_);
    if (quick <= need)
        return quick;
    // The position's own limit, one move on, is often the tighter.
    return std::min(quick, topStones(left, stonesTaken(highest_.after(board, jump, left), 0, moves_ - 1)));
}

} // namespace brammelot::solve
