#include "result_replay.h"

#include "jump.h"
#include "memory_game.h"
#include "number_text.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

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
    assert(false && "the game refused a jump its own rule allows");
    return "the game refuses it";
}

// A move as a refusal names it: one read from a text may be empty, or go on
// and on, and is quoted no further than a dozen characters.
std::string shown(const std::string& jump)
{
    constexpr std::size_t kShown = 12;
    if (jump.empty())
        return "an empty move";
    std::string excerpt = jump;
    if (jump.size() > kShown) {
        // Cut where a character starts, not inside one.
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(jump[cut]) & 0xC0) == 0x80)
            --cut;
        excerpt = jump.substr(0, cut) + "...";
    }
    // Quoted where it starts with a blank, so that it shows.
    return static_cast<unsigned char>(excerpt.front()) <= ' ' ? "'" + excerpt + "'" : excerpt;
}

} // namespace

std::optional<ReplayStop> replayOn(MemoryGame& game, const std::vector<LoggedMove>& moves,
                                   const std::function<void(const ReplayedMove&)>& made)
{
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const LoggedMove& move = moves[i];
        const int line = static_cast<int>(i) + 1;
        const auto from = squareNamed(move.from);
        const auto to = squareNamed(move.to);
        // A move text's move without a dash names one thing only.
        const std::string jump = move.to.empty() ? move.from : move.from + "-" + move.to;
        if (!from || !to)
            return ReplayStop{ReplayStop::Cause::NotSquares, {line, shown(jump) + " does not name two squares"}, {}};
        auto logged = game.play(*from, *to);
        if (!logged) {
            return ReplayStop{ReplayStop::Cause::Refused,
                              {line, jump + " is not a legal jump: " + whyIllegal(game, *from, *to)}, {}};
        }
        if (!move.points.empty() && logged->points != move.points) {
            return ReplayStop{ReplayStop::Cause::OtherPoints,
                              {line, jump + " scores " + logged->points + ", not " + move.points}, logged->points};
        }
        if (made)
            made(ReplayedMove{i, *from, *to, std::move(*logged)});
    }
    return std::nullopt;
}

Replay replayMoves(const std::vector<LoggedMove>& moves, const std::function<void(const ReplayedMove&)>& made)
{
    Replay replay;
    if (moves.size() > kMovesPerGame) {
        replay.fault = ResultFault{0, "a game has at most " + numberText(kMovesPerGame) + " moves"};
        return replay;
    }
    MemoryGame game;
    if (const auto stop = replayOn(game, moves, made))
        replay.fault = stop->fault;
    replay.score = game.score();
    return replay;
}

} // namespace brammelot
