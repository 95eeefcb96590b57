#pragma once

#include "board.h"
#include "line.h"

#include <string>
#include <variant>
#include <vector>

namespace brammelot::solve {

// A game the bench reviews: the jumps played from the starting position.
struct ReviewGame {
    std::string name;
    std::vector<BoardJump> jumps;
};

// The bench's own three: the ten-move proof's line, a greedy game, and the
// same with the poorest first move.
[[nodiscard]] std::vector<ReviewGame> benchGames(const Line& best);

// `count` ten-move games of uniformly random legal jumps, the same on every
// machine for the same seed.
[[nodiscard]] std::vector<ReviewGame> randomGames(int count, unsigned seed);

// A result file's game, named by the file; or why it is none.
[[nodiscard]] std::variant<ReviewGame, std::string> gameFromFile(const std::string& path);

} // namespace brammelot::solve
