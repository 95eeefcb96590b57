/*
 * Runs a game on the texts of its controls: one selection picks a stone, the next tries to jump it
 * to a target. The score and the stones exist only as caption and cell texts, which are read back
 * as numbers when needed. The members carry just the pick and the move number from one event to
 * the next. create or reset must run before the first selection.
 */
#include "game.h"

#include "field.h"
#include "jump.h"
#include "move_log.h"
#include "number_text.h"

#include <cassert>

namespace brammelot {

void Game::create()
{
    setUp(kFirstPointsHeader);
    StonePicked = false;
    MoveNumber = 1;
}

void Game::reset()
{
    // setUp rewrites only the inner squares, so stones that jumped onto the ring would otherwise
    // survive into the new game.
    clearRing(controls_.field);
    clearLog(controls_.log);
    setUp(kResetPointsHeader);
    controls_.scoreCaption.setCaption("0");
    StonePicked = false;
    MoveNumber = 1;
}

void Game::setUp(std::string_view pointsHeader)
{
    writeRowHeaders(controls_.field);
    writeColumnHeaders(controls_.field);
    writeStartingPosition(controls_.field);
    writeRowNumbers(controls_.log);
    writeHeaderRow(controls_.log, pointsHeader);
}

void Game::select(std::int32_t col, std::int32_t row)
{
    // Set up before the first event; header cells are never selected.
    assert(MoveNumber >= 1);
    assert(isSquare({col, row}));
    if (isOver())
        return;
    if (StonePicked)
        target({col, row});
    else
        pick({col, row});
}

void Game::pick(Square s)
{
    // An empty square leaves the state as it was, so the next selection is again a pick.
    const std::string stone = controls_.field.cell(s.col, s.row);
    if (stone.empty())
        return;
    FromRow = s.row;
    FromCol = s.col;
    StonePicked = true;
    // The stone's number is also how many squares it must jump.
    JumpLength = numberValue(stone);
    controls_.pickedCaption.setCaption(cellName(controls_.field, s));
    controls_.toCaption.setCaption("naar");
}

void Game::target(Square s)
{
    // Any second selection ends the pick, legal or not.
    StonePicked = false;
    controls_.fromCaption.setCaption("Van");
    controls_.pickedCaption.setCaption({});
    controls_.toCaption.setCaption({});

    TextGrid& field = controls_.field;
    const Square from{FromCol, FromRow};
    // Nothing moves a stone between its pick and its target.
    assert(numberValue(field.cell(from.col, from.row)) == JumpLength);
    const auto occupied = [&field](Square q) { return !field.cell(q.col, q.row).empty(); };
    // Judged on the untouched grid, before any cell is cleared. No direction means no legal jump,
    // and only the pick has been undone.
    const auto direction = legalJump(from, JumpLength, s, occupied);
    if (!direction)
        return;

    std::int32_t points = 0;
    // Runs over the jumped squares only; the landing square is step JumpLength + 1. From E7, a 1
    // takes the 5 on D8 and lands on C9.
    for (int k = 1; k <= JumpLength; ++k) {
        const Square jumped = stepFrom(from, *direction, k);
        points += numberValue(field.cell(jumped.col, jumped.row));
        field.setCell(jumped.col, jumped.row, {});
    }
    // The rule listed only jumps over stones, each worth a point or more.
    assert(points >= JumpLength);
    // The text must be copied to the target before the origin is cleared, or the stone would be
    // lost.
    field.setCell(s.col, s.row, field.cell(from.col, from.row));
    field.setCell(from.col, from.row, {});

    // The running total lives in the caption, so the caption must always hold a number: "5" plus 1
    // point becomes "6".
    controls_.scoreCaption.setCaption(numberText(numberValue(controls_.scoreCaption.caption()) + points));
    // Names come from the header cells, so they still read correctly after the stone has moved.
    recordMove(controls_.log, MoveNumber,
               {cellName(field, from), cellName(field, s), numberText(points)});
    // Raised only after the move is logged under its own number. The tenth move makes it 11, which
    // ends the game.
    ++MoveNumber;
}

} // namespace brammelot
