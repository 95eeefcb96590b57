/*
 * Makes a move through the same two selections a player makes, and tells from the move number
 * whether it counted. Stones are read and written as text in the field grid.
 */
#include "memory_game.h"

#include "number_text.h"

#include <cassert>

namespace brammelot {

std::optional<LoggedMove> MemoryGame::play(Square from, Square to)
{
    assert(isSquare(from) && isSquare(to));
    assert(!game.StonePicked);
    // An empty square is no pick, and the target would then be picked instead.
    if (!occupied(from))
        return std::nullopt;
    // This is also the log row the move will fill, so it is taken before the selections raise it.
    const std::int32_t move = game.MoveNumber;
    game.select(from.col, from.row);
    game.select(to.col, to.row);
    if (game.MoveNumber == move)
        return std::nullopt;
    assert(game.MoveNumber == move + 1);
    return readMove(log, move);
}

int MemoryGame::stone(Square s) const
{
    assert(isSquare(s));
    const std::string text = field.cell(s.col, s.row);
    return text.empty() ? 0 : numberValue(text);
}

void MemoryGame::setStone(Square s, int stone)
{
    assert(isSquare(s) && stone >= 0);
    field.setCell(s.col, s.row, stone == 0 ? std::string() : numberText(stone));
}

} // namespace brammelot
