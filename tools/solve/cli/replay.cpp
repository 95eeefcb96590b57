#include "replay.h"

#include "memory_game.h"
#include "number_text.h"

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

    PlayedLine played;
    Board board = start;
    int total = 0;
    for (std::size_t i = 0; i < line.jumps.size(); ++i) {
        const BoardJump& jump = line.jumps[i];
        const auto made = game.play(squareAt(jump.from), squareAt(jump.to));
        if (!made)
            throw ReplayError("the game refuses move " + std::to_string(i + 1));
        if (made->points != numberText(jump.points))
            throw ReplayError("move " + std::to_string(i + 1) + " scores " + made->points + " in the game, not "
                              + numberText(jump.points));
        board.play(jump);
        expectSameStones(game, board, i + 1);
        total += jump.points;
        played.moves.push_back(*made);
    }
    played.field = game.field;
    played.log = game.log;
    played.score = game.score();
    if (total != line.score || played.score != numberText(line.score))
        throw ReplayError("the game scores the line " + played.score + ", not " + numberText(line.score));
    return played;
}

} // namespace brammelot::solve
