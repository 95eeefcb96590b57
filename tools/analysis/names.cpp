/*
 * Names squares and jumps for texts, and plays a move text on a game while a search board follows
 * in step, so that each move the game makes comes back as a jump with its points.
 */
#include "names.h"

#include "field.h"
#include "number_text.h"

#include <algorithm>
#include <stdexcept>

namespace brammelot::analysis {

std::string squareName(int index)
{
    const Square s = squareAt(index);
    // Columns count from 1 while kColumnHeaders is indexed from 0, hence the shift above; the row
    // is written as it is.
    return kColumnHeaders[static_cast<std::size_t>(s.col - 1)] + numberText(s.row);
}

std::string jumpName(const BoardJump& jump)
{
    return squareName(jump.from) + "-" + squareName(jump.to);
}

std::string lineText(const std::vector<BoardJump>& jumps)
{
    std::string text;
    for (const BoardJump& jump : jumps)
        text += (text.empty() ? "" : ", ") + jumpName(jump) + " " + numberText(jump.points);
    return text;
}

std::string moveText(const std::vector<BoardJump>& jumps)
{
    std::string text;
    for (const BoardJump& jump : jumps)
        text += (text.empty() ? "" : ",") + jumpName(jump);
    return text;
}

TextMoves playMoveText(MemoryGame& game, std::string_view text)
{
    std::array<std::uint8_t, kSquareCount> stones{};
    for (int i = 0; i < kSquareCount; ++i)
        stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(game.stone(squareAt(i)));
    // Built from the stones the game shows now, so a text can also continue a game already under
    // way.
    Board board = Board::fromStones(stones);
    TextMoves played;
    played.refusal = replayMoveText(game, text, [&](const ReplayedMove& move) {
        JumpList jumps;
        board.legalJumps(jumps);
        const auto found = std::find_if(jumps.begin(), jumps.end(), [&](const BoardJump& j) {
            return j.from == squareIndex(move.from) && j.to == squareIndex(move.to);
        });
        // The game has already made the move here, so a jump missing from the board means the two
        // disagree; that is thrown, not reported as a refusal of the text.
        if (found == jumps.end())
            throw std::logic_error(move.logged.from + "-" + move.logged.to + " was made by the game but is no jump");
        played.jumps.push_back(*found);
        // The next move is looked up among this board's legal jumps, so the board must advance
        // with each move made.
        board.play(*found);
    });
    return played;
}

TextMoves playMoveText(std::string_view text)
{
    MemoryGame game;
    return playMoveText(game, text);
}

} // namespace brammelot::analysis
