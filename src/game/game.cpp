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
    clearRing(ui_.StringGrid1);
    clearLog(ui_.StringGrid2);
    setUp(kResetPointsHeader);
    ui_.Label2.setCaption("0");
    StonePicked = false;
    MoveNumber = 1;
}

void Game::setUp(std::string_view pointsHeader)
{
    writeRowHeaders(ui_.StringGrid1);
    writeColumnHeaders(ui_.StringGrid1);
    writeStartingPosition(ui_.StringGrid1);
    writeRowNumbers(ui_.StringGrid2);
    writeHeaderRow(ui_.StringGrid2, pointsHeader);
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
    const std::string stone = ui_.StringGrid1.cell(s.col, s.row);
    if (stone.empty())
        return;
    FromRow = s.row;
    FromCol = s.col;
    StonePicked = true;
    JumpLength = numberValue(stone);
    ui_.Label4.setCaption(cellName(ui_.StringGrid1, s));
    ui_.Label5.setCaption("naar");
}

void Game::target(Square s)
{
    // Any second selection ends the pick, legal or not.
    StonePicked = false;
    ui_.Label1.setCaption("Van");
    ui_.Label4.setCaption({});
    ui_.Label5.setCaption({});

    TextGrid& field = ui_.StringGrid1;
    const Square from{FromCol, FromRow};
    // Nothing moves a stone between its pick and its target.
    assert(numberValue(field.cell(from.col, from.row)) == JumpLength);
    const auto occupied = [&field](Square q) { return !field.cell(q.col, q.row).empty(); };
    const auto direction = legalJump(from, JumpLength, s, occupied);
    if (!direction)
        return;

    std::int32_t points = 0;
    for (int k = 1; k <= JumpLength; ++k) {
        const Square jumped = stepFrom(from, *direction, k);
        points += numberValue(field.cell(jumped.col, jumped.row));
        field.setCell(jumped.col, jumped.row, {});
    }
    // The rule listed only jumps over stones, each worth a point or more.
    assert(points >= JumpLength);
    field.setCell(s.col, s.row, field.cell(from.col, from.row));
    field.setCell(from.col, from.row, {});

    ui_.Label2.setCaption(numberText(numberValue(ui_.Label2.caption()) + points));
    recordMove(ui_.StringGrid2, MoveNumber,
               {cellName(field, from), cellName(field, s), numberText(points)});
    ++MoveNumber;
}

} // namespace brammelot
