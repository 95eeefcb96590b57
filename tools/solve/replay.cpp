/*
 * Plays a line found by the search through the real game, by selecting squares as a player would,
 * and throws ReplayError at the first difference. Acceptance, points and the resulting field are
 * checked after each move, and the total at the end. What is returned comes from the game's own
 * log and caption.
 */
#include "replay.h"

#include "field.h"
#include "game.h"
#include "number_text.h"

namespace brammelot::solve {
namespace {

void writeStones(TextGrid& field, const Board& board)
{
    for (int i = 0; i < kSquareCount; ++i) {
        const Square s = squareAt(i);
        // Empty squares are written too, which clears whatever the cell held before.
        field.setCell(s.col, s.row, board.stone(i) == 0 ? std::string() : numberText(board.stone(i)));
    }
}

void expectSameStones(const TextGrid& field, const Board& board, std::size_t move)
{
    // The expected stones go through writeStones as well, so both sides hold the same text form.
    MemoryGrid expected(kFieldCols, kFieldRows);
    writeStones(expected, board);
    for (int i = 0; i < kSquareCount; ++i) {
        const Square s = squareAt(i);
        if (field.cell(s.col, s.row) != expected.cell(s.col, s.row))
            throw ReplayError("move " + std::to_string(move) + " leaves the field other than the search expects");
    }
}

} // namespace

PlayedLine replayLine(const Board& start, const Line& line)
{
    PlayedLine played;
    MemoryCaption label1("Van"), label2("0"), label4, label5;
    Game game({played.field, played.log, label1, label2, label4, label5});
    game.create();
    // This must follow create(), so that `start` replaces whatever field the new game set up.
    writeStones(played.field, start);

    Board board = start;
    int total = 0;
    for (std::size_t i = 0; i < line.jumps.size(); ++i) {
        const BoardJump& jump = line.jumps[i];
        const Square from = squareAt(jump.from);
        const Square to = squareAt(jump.to);
        // Read before the selections, this number serves twice: a move that fails to raise it by
        // one was refused, and it finds the move's row in the log.
        const std::int32_t moveNumber = game.MoveNumber;
        game.select(from.col, from.row);
        game.select(to.col, to.row);
        if (game.MoveNumber != moveNumber + 1)
            throw ReplayError("the game refuses move " + std::to_string(i + 1));
        const LoggedMove logged = readMove(played.log, moveNumber);
        if (logged.points != numberText(jump.points))
            throw ReplayError("move " + std::to_string(i + 1) + " scores " + logged.points + " in the game, not "
                              + numberText(jump.points));
        board.play(jump);
        expectSameStones(played.field, board, i + 1);
        total += jump.points;
        played.moves.push_back(logged);
    }
    played.score = label2.caption();
    // Both the sum of the jumps and the game's own caption must match the score the search
    // claimed.
    if (total != line.score || played.score != numberText(line.score))
        throw ReplayError("the game scores the line " + played.score + ", not " + numberText(line.score));
    return played;
}

} // namespace brammelot::solve
