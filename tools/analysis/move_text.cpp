/*
 * Turns logged moves into a comma-separated text and back, and replays such a text on a game,
 * leaving the judging of each move to that replay.
 */
#include "names.h"

#include "number_text.h"

#include <algorithm>

namespace brammelot::analysis {

std::string moveText(const std::vector<LoggedMove>& moves)
{
    std::string text;
    for (const LoggedMove& move : moves)
        text += (text.empty() ? "" : ",") + move.from + "-" + move.to;
    return text;
}

std::vector<LoggedMove> movesInText(std::string_view text, std::size_t most)
{
    std::vector<LoggedMove> moves;
    // Each pass cuts the text at the next comma and splits the piece at its first dash. A piece
    // without a dash becomes `from` whole, with an empty `to`; a trailing comma adds no move.
    while (!text.empty() && moves.size() < most) {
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

std::optional<std::string> replayMoveText(MemoryGame& game, std::string_view text,
                                          const std::function<void(const ReplayedMove&)>& made)
{
    // Moves already made take up room: at MoveNumber 4, three fewer fit. The max keeps a negative
    // count from becoming a huge size_t.
    const auto room = static_cast<std::size_t>(std::max(0, kMovesPerGame - (game.game.MoveNumber - 1)));
    // One past the room is enough to know the text has too many.
    std::vector<LoggedMove> moves = movesInText(text, room + 1);
    const bool tooMany = moves.size() > room;
    if (tooMany)
        moves.resize(room);
    // A refusal among the moves that fit is reported ahead of the surplus.
    if (const auto stop = replayOn(game, moves, made))
        return stop->fault.reason;
    if (tooMany)
        return "a game has at most " + numberText(kMovesPerGame) + " moves";
    return std::nullopt;
}

} // namespace brammelot::analysis
