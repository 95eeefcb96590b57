#pragma once

#include "board.h"
#include "field.h"
#include "line.h"
#include "move_log.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brammelot::coach {

// A game to weigh: where it starts, the jumps made, and how many a whole game has.
struct GameRecord {
    Board start = Board::starting();
    std::vector<BoardJump> played;
    int movesPerGame = kMovesPerGame;
    // Why the file's name disagrees with the moves: the moves are what was
    // played, so they are reviewed all the same.
    std::optional<std::string> nameWarning = std::nullopt;
    [[nodiscard]] Board positionBefore(std::size_t move) const;
};

// A result file read as the game it records, or why it cannot be: the
// checker's reason for a file that is no genuine game, or the system's. A
// name that claims another score does not refuse the game; it warns.
[[nodiscard]] std::variant<GameRecord, std::string> openGame(const std::string& path);

// The texts of the field grid, [row][col], header row and column included.
using FieldTexts = std::array<std::array<std::string, kFieldCols>, kFieldRows>;

// The field after the first `count` jumps of `line` from `start`, written by
// the game itself as it plays them. Throws solve::ReplayError where the game
// refuses a jump or scores it otherwise.
[[nodiscard]] FieldTexts fieldAfter(const Board& start, const std::vector<BoardJump>& line,
                                    std::size_t count);

} // namespace brammelot::coach
