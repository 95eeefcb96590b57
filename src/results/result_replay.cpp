#include "result_replay.h"

#include "jump.h"
#include "memory_game.h"
#include "number_text.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace brammelot {
namespace {

bool inLine(Square from, Square to)
{
    const int dCol = to.col - from.col;
    const int dRow = to.row - from.row;
    return dCol == 0 || dRow == 0 || std::abs(dCol) == std::abs(dRow);
}

// Why the game refused the jump, in the rule's own order of tests.
std::string whyIllegal(const MemoryGame& b, Square from, Square to)
{
    if (!b.occupied(from))
        return b.name(from) + " is empty";
    if (b.occupied(to))
        return b.name(to) + " is occupied";
    const int stone = b.stone(from);
    const auto direction = jumpDirection(from, stone, to);
    if (!direction) {
        if (!inLine(from, to))
            return b.name(to) + " is not in line with " + b.name(from);
        const int distance = std::max(std::abs(to.col - from.col), std::abs(to.row - from.row));
        return "the " + numberText(stone) + " on " + b.name(from) + " lands " + numberText(stone + 1)
               + " squares away, not " + numberText(distance);
    }
    for (int k = 1; k <= stone; ++k) {
        const Square jumped = stepFrom(from, *direction, k);
        if (!b.occupied(jumped))
            return b.name(jumped) + " is empty";
    }
    assert(!"the game refused a jump its own rule allows");
    return "the game refuses it";
}

} // namespace

Replay replayMoves(const std::vector<LoggedMove>& moves)
{
    MemoryGame b;
    Replay replay;
    if (moves.size() > kMovesPerGame) {
        replay.fault = ResultFault{0, "a game has at most " + numberText(kMovesPerGame) + " moves"};
        return replay;
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const LoggedMove& move = moves[i];
        const int line = static_cast<int>(i) + 1;
        const auto from = squareNamed(move.from);
        const auto to = squareNamed(move.to);
        const std::string jump = move.from + "-" + move.to;
        if (!from || !to) {
            replay.fault = ResultFault{line, jump + " does not name two squares"};
            break;
        }
        const auto made = b.play(*from, *to);
        if (!made) {
            replay.fault = ResultFault{line, jump + " is not a legal jump: " + whyIllegal(b, *from, *to)};
            break;
        }
        if (made->points != move.points) {
            replay.fault = ResultFault{line, jump + " scores " + made->points + ", not " + move.points};
            break;
        }
    }
    replay.score = b.score();
    return replay;
}

} // namespace brammelot
