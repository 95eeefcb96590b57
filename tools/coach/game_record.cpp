/*
 * Reads a result file into a record of its jumps, and rebuilds from such jumps either the board or
 * the field's texts, replaying from the start on each call.
 */
#include "game_record.h"

#include "played_game.h"
#include "replay.h"

#include <cassert>

namespace brammelot::coach {

Board GameRecord::positionBefore(std::size_t move) const
{
    assert(move <= played.size());
    Board board = start;
    // Move 0 leaves the start as it is; move 2 plays jumps 0 and 1, and the full count gives the
    // final position.
    for (std::size_t i = 0; i < move; ++i)
        board.play(played[i]);
    return board;
}

std::variant<GameRecord, std::string> openGame(const std::string& path)
{
    auto read = solve::readPlayedGame(path, solve::FileName::mayDisagree);
    if (auto* game = std::get_if<solve::PlayedGame>(&read))
        return GameRecord{Board::starting(), std::move(game->jumps), kMovesPerGame, std::move(game->nameDisagrees)};
    if (const auto* notAGame = std::get_if<solve::NotAGame>(&read))
        return notAGame->reason;
    return std::get<solve::Unreadable>(read).reason;
}

FieldTexts fieldAfter(const Board& start, const std::vector<BoardJump>& line, std::size_t count)
{
    assert(count <= line.size());
    solve::Line prefix{{line.begin(), line.begin() + static_cast<std::ptrdiff_t>(count)}, 0};
    // The score covers the prefix alone: of jumps worth 2, 3 and 1, a count of 2 gives 5.
    for (const BoardJump& jump : prefix.jumps)
        prefix.score += jump.points;
    const solve::PlayedLine played = solve::replayLine(start, prefix);
    FieldTexts texts;
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col)
            texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = played.field.cell(col, row);
    }
    return texts;
}

} // namespace brammelot::coach
