/*
 * Turns the form's events into calls on the game and puts the outcome into Dutch words. The game
 * writes its results into the same grids and captions that the wording is read from, so a handler
 * runs the game first and composes its answer afterwards. What the controls no longer show by
 * then, such as whether a stone was picked, is copied before the call. FormCreate has to run
 * before the first selection.
 */
#include "form_handlers.h"

#include "field.h"
#include "result_file.h"

namespace brammelot {

FormHandlers::FormHandlers(FormControls controls)
    : c_(controls), game_(GameControls{.field = controls.StringGrid1,
                                       .log = controls.StringGrid2,
                                       .fromCaption = controls.Label1,
                                       .scoreCaption = controls.Label2,
                                       .pickedCaption = controls.Label4,
                                       .toCaption = controls.Label5})
{
}

void FormHandlers::FormCreate()
{
    game_.create();
}

std::string FormHandlers::StringGrid1SelectCell(std::int32_t ACol, std::int32_t ARow)
{
    // Copied first, as select() flips StonePicked and may advance MoveNumber. The pair tells three
    // cases apart: a pick, a refused jump and a move.
    const bool wasPicked = game_.StonePicked;
    const std::int32_t wasMove = game_.MoveNumber;
    const Square from{game_.FromCol, game_.FromRow};
    game_.select(ACol, ARow);
    return tellSelection(wasPicked, wasMove, from, {ACol, ARow});
}

std::string FormHandlers::Button1Click()
{
    game_.reset();
    return "nieuw spel";
}

std::string FormHandlers::Button2Click(std::string_view savePath)
{
    // The score caption goes into the file's name: a score of 5 gives "bm5.txt".
    return saveMoveLog(c_.StringGrid2, savePath, c_.Label2.caption());
}

namespace {

// Compares text, as counts come straight from cells and captions: "1" gives "1 punt", "5" gives "5
// punten".
std::string points(const std::string& count)
{
    return count + (count == "1" ? " punt" : " punten");
}

} // namespace

// The words follow the window's own: Dutch, as the field, the log and the
// labels are.
std::string FormHandlers::tellSelection(bool wasPicked, std::int32_t wasMove, Square from, Square at) const
{
    const auto name = [this](Square s) { return cellName(c_.StringGrid1, s); };
    const auto stone = [this](Square s) { return c_.StringGrid1.cell(s.col, s.row); };
    // A finished game picks nothing, so tells nothing.
    if (!wasPicked)
        return game_.StonePicked ? name(at) + " opgepakt, een " + stone(at) : std::string();
    // Only a legal jump advances MoveNumber, so an unchanged number after a pick means the stone
    // was let go without moving.
    if (game_.MoveNumber == wasMove) {
        // The current square's own reading may be cut short by this one.
        const std::string there = stone(at).empty() ? "leeg" : stone(at);
        return name(at) + ", " + there + ". Geen zet, " + name(from) + " losgelaten";
    }
    // The number from before the call is the log row of the move just made; MoveNumber itself
    // already points at the next row. Column 3 of that row holds the move's points.
    std::string told = name(from) + " naar " + name(at) + ", " + points(c_.StringGrid2.cell(3, wasMove)) + ", stand "
                     + c_.Label2.caption();
    if (game_.isOver())
        told += ". Spel afgelopen, " + points(c_.Label2.caption());
    return told;
}

std::string FormHandlers::scoreName() const
{
    return c_.Label3.caption() + ' ' + c_.Label2.caption();
}

std::string FormHandlers::pickedName() const
{
    const std::string picked = c_.Label4.caption();
    return "Gekozen steen: " + (picked.empty() ? std::string("geen") : picked);
}

std::string FormHandlers::status() const
{
    std::string status = scoreName();
    const std::string picked = c_.Label4.caption();
    // The pick's caption is empty unless a stone is picked, so "Van E7 naar" appears only halfway
    // through a move.
    if (!picked.empty())
        status += ", " + c_.Label1.caption() + ' ' + picked + ' ' + c_.Label5.caption();
    if (game_.isOver())
        status += ", spel afgelopen";
    return status;
}

std::string accessibleCellName(const TextGrid& grid, GridCell cell, std::string_view emptyCellName)
{
    std::string text = grid.cell(cell.col, cell.row);
    // An empty emptyCellName marks a plain table. Header cells of a board also answer their bare
    // text, as they have no place to announce.
    if (emptyCellName.empty() || cell.col == 0 || cell.row == 0)
        return text;
    return grid.cell(cell.col, 0) + grid.cell(0, cell.row) + ", " + (text.empty() ? std::string(emptyCellName) : text);
}

} // namespace brammelot
