#pragma once

#include "board.h"
#include "line.h"
#include "memory_game.h"
#include "move_log.h"
#include "result_replay.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot::analysis {

// "D4": a square of the search's board by the name the game gives it.
[[nodiscard]] std::string squareName(int index);
// "D4-A1": a jump by the names of its squares.
[[nodiscard]] std::string jumpName(const BoardJump& jump);
// "D4-A1 6, B2-B4 3": each jump with its points.
[[nodiscard]] std::string lineText(const std::vector<BoardJump>& jumps);

// A game's moves as links carry them: "D4-A1,H4-D4".
[[nodiscard]] std::string moveText(const std::vector<BoardJump>& jumps);
[[nodiscard]] std::string moveText(const std::vector<LoggedMove>& moves);
// The first `most` moves of such a text, unchecked; they carry no points.
[[nodiscard]] std::vector<LoggedMove> movesInText(std::string_view text,
                                                  std::size_t most = std::numeric_limits<std::size_t>::max());

// Plays the moves of a move text on `game` from the position it shows,
// through the game's own replay (replayOn), and stops at the first one the
// game refuses; the moves before it stay made. Nothing when every move was
// made, else why the first that was not is refused, in the checker's words.
// `made` hears of each move made. Needs no search: the page's game uses it.
[[nodiscard]] std::optional<std::string> replayMoveText(MemoryGame& game, std::string_view text,
                                                        const std::function<void(const ReplayedMove&)>& made = {});

struct TextMoves {
    std::vector<BoardJump> jumps;       // the moves the game made, as the search's jumps
    std::optional<std::string> refusal; // why it made no more, in the checker's words
};

// replayMoveText, with the moves made as the search's jumps.
[[nodiscard]] TextMoves playMoveText(MemoryGame& game, std::string_view text);
// The same from the starting position, on a game of its own.
[[nodiscard]] TextMoves playMoveText(std::string_view text);

} // namespace brammelot::analysis
