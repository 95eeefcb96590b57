/*
 * Plays a seeded random game: each turn lists the legal jumps on the current field, draws one and
 * plays it, so the list is rebuilt after every move.
 */
#include "played_games.h"

#include "jump.h"
#include "memory_game.h"
#include "number_text.h"

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace brammelot::testing {
namespace {

std::vector<std::pair<Square, Square>> legalJumps(const MemoryGrid& field)
{
    // A cell without text is an empty square; otherwise its text is the stone's number.
    const auto occupied = [&field](Square q) { return !field.cell(q.col, q.row).empty(); };
    std::vector<std::pair<Square, Square>> jumps;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const std::string stone = field.cell(c, r);
            if (stone.empty())
                continue;
            forEachLegalJump({c, r}, numberValue(stone), occupied,
                             [&](Square to, Direction) { jumps.push_back({{c, r}, to}); });
        }
    }
    return jumps;
}

} // namespace

LoggedGame playRandomGame(unsigned seed, int maxMoves)
{
    MemoryGame b;

    std::mt19937 rng(seed);
    LoggedGame played;
    while (played.moves < maxMoves && !b.game.isOver()) {
        const auto jumps = legalJumps(b.field);
        if (jumps.empty())
            break;
        // Both bounds are inclusive, hence size() - 1, which would wrap round for an empty list
        // without the break above.
        const auto [from, to] = jumps[std::uniform_int_distribution<std::size_t>(0, jumps.size() - 1)(rng)];
        if (!b.play(from, to))
            throw std::logic_error("the game refuses a jump the rule listed");
        ++played.moves;
    }
    // Read after the last move, so rows and score describe the same position.
    played.rows = readMoveRows(b.log);
    played.score = b.score();
    return played;
}

} // namespace brammelot::testing
