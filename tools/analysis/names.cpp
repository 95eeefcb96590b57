#include "names.h"

#include "field.h"
#include "number_text.h"
#include "result_replay.h"

#include <algorithm>
#include <stdexcept>

namespace brammelot::analysis {

std::string squareName(int index)
{
    const Square s = squareAt(index);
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

std::string moveText(const std::vector<LoggedMove>& moves)
{
    std::string text;
    for (const LoggedMove& move : moves)
        text += (text.empty() ? "" : ",") + move.from + "-" + move.to;
    return text;
}

std::vector<LoggedMove> movesInText(std::string_view text)
{
    std::vector<LoggedMove> moves;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view move = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t dash = move.find('-');
        moves.push_back({std::string(move.substr(0, dash)),
                         dash == std::string_view::npos ? std::string{} : std::string(move.substr(dash + 1)),
                         {}});
    }
    return moves;
}

TextMoves playMoveText(MemoryGame& game, std::string_view text)
{
    std::vector<LoggedMove> moves = movesInText(text);
    const auto room = static_cast<std::size_t>(std::max(0, kMovesPerGame - (game.game.MoveNumber - 1)));
    const bool tooMany = moves.size() > room;
    if (tooMany)
        moves.resize(room);

    std::array<std::uint8_t, kSquareCount> stones{};
    for (int i = 0; i < kSquareCount; ++i)
        stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(game.stone(squareAt(i)));
    Board board = Board::fromStones(stones);
    TextMoves played;
    const auto stop = replayOn(game, moves, [&](const ReplayedMove& move) {
        JumpList jumps;
        board.legalJumps(jumps);
        const auto found = std::find_if(jumps.begin(), jumps.end(), [&](const BoardJump& j) {
            return j.from == squareIndex(move.from) && j.to == squareIndex(move.to);
        });
        if (found == jumps.end())
            throw std::logic_error(move.logged.from + "-" + move.logged.to + " was made by the game but is no jump");
        played.jumps.push_back(*found);
        board.play(*found);
    });
    if (stop)
        played.refusal = stop->fault.reason;
    else if (tooMany)
        played.refusal = "a game has at most " + numberText(kMovesPerGame) + " moves";
    return played;
}

TextMoves playMoveText(std::string_view text)
{
    MemoryGame game;
    return playMoveText(game, text);
}

} // namespace brammelot::analysis
