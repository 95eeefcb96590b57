/*
 * Turns a line of jumps into named moves and has the game play them, while a Board of the search's
 * own follows each jump. After each move the two fields must agree square by square, and at the
 * end the scores must agree too. A ReplayError leaves at the first difference, so a PlayedLine
 * that is returned has passed every check.
 */
#include "replay.h"

#include "memory_game.h"
#include "number_text.h"
#include "result_replay.h"

#include <string>
#include <vector>

namespace brammelot::solve {
namespace {

void placeStones(MemoryGame& game, const Board& board)
{
    for (int i = 0; i < kSquareCount; ++i)
        game.setStone(squareAt(i), board.stone(i));
}

void expectSameStones(const MemoryGame& game, const Board& board, std::size_t move)
{
    for (int i = 0; i < kSquareCount; ++i) {
        if (game.stone(squareAt(i)) != board.stone(i))
            throw ReplayError("move " + std::to_string(move) + " leaves the field other than the search expects");
    }
}

} // namespace

PlayedLine replayLine(const Board& start, const Line& line)
{
    MemoryGame game;
    placeStones(game, start);
    std::vector<LoggedMove> moves;
    for (const BoardJump& jump : line.jumps)
        moves.push_back({game.name(squareAt(jump.from)), game.name(squareAt(jump.to)), numberText(jump.points)});

    PlayedLine played;
    Board board = start;
    int total = 0;
    // Runs after each replayed move, on the copy of `start`, so the caller's board stays as it
    // was. The index counts from 0, the move number in messages from 1.
    const auto stop = replayOn(game, moves, [&](const ReplayedMove& move) {
        const BoardJump& jump = line.jumps[move.index];
        board.play(jump);
        expectSameStones(game, board, move.index + 1);
        total += jump.points;
        played.moves.push_back(move.logged);
    });
    if (stop) {
        // The fault's line counts moves from 1, hence n - 1 into `moves`.
        const int n = stop->fault.line;
        if (stop->cause == ReplayStop::Cause::OtherPoints) {
            throw ReplayError("move " + std::to_string(n) + " scores " + stop->scored + " in the game, not "
                              + moves[static_cast<std::size_t>(n - 1)].points);
        }
        throw ReplayError("the game refuses move " + std::to_string(n));
    }
    played.field = game.field;
    played.log = game.log;
    played.score = game.score();
    if (total != line.score || played.score != numberText(line.score))
        throw ReplayError("the game scores the line " + played.score + ", not " + numberText(line.score));
    return played;
}

} // namespace brammelot::solve
