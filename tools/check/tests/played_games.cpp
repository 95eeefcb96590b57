/*
 * Plays a random game through the Game class on in-memory grids and captions. Each turn lists the
 * legal jumps on the field, draws one and selects its two squares; the log's rows and the score
 * caption are read once play stops.
 */
#include "played_games.h"

#include "field.h"
#include "game.h"
#include "jump.h"
#include "memory_grid.h"
#include "number_text.h"

#include <random>
#include <utility>
#include <vector>

namespace brammelot::testing {
namespace {

std::vector<std::pair<Square, Square>> legalJumps(const MemoryGrid& field)
{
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

PlayedGame playRandomGame(unsigned seed, int maxMoves)
{
    MemoryGrid field{kFieldCols, kFieldRows};
    MemoryGrid log{kLogCols, kLogRows};
    MemoryCaption label1{"Van"}, label2{"0"}, label4, label5;
    Game game{{field, log, label1, label2, label4, label5}};
    game.create();

    // One seed gives the same run of numbers each time.
    std::mt19937 rng(seed);
    PlayedGame played;
    while (played.moves < maxMoves && !game.isOver()) {
        const auto jumps = legalJumps(field);
        if (jumps.empty())
            break;
        // Play stops before this line when the list is empty, as size() - 1 would wrap round to a
        // huge bound.
        const auto [from, to] = jumps[std::uniform_int_distribution<std::size_t>(0, jumps.size() - 1)(rng)];
        game.select(from.col, from.row);
        game.select(to.col, to.row);
        ++played.moves;
    }
    played.rows = readMoveRows(log);
    played.score = label2.caption();
    return played;
}

} // namespace brammelot::testing
