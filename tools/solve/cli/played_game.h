#pragma once

#include "board.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brammelot::solve {

// A result file read back as the game it records: the jumps played from the
// starting position, in order.
struct PlayedGame {
    std::vector<BoardJump> jumps;
    // Why the file's name disagrees with its moves, where the name was let pass.
    std::optional<std::string> nameDisagrees;
    [[nodiscard]] int score() const;
    // The position the jumps lead to.
    [[nodiscard]] Board position() const;
};

// The file is no genuine game: brammelot-check's reason.
struct NotAGame {
    std::string reason;
};

// The file could not be read: the system's reason.
struct Unreadable {
    std::string reason;
};

// Whether a name that claims another score than the moves make refuses the
// file, as the checker's verdict does, or only comes back as a warning.
enum class FileName { mustAgree, mayDisagree };

// Reads and checks a result file as brammelot-check does, with its verdicts.
// No more than a little past the longest result file is read.
[[nodiscard]] std::variant<PlayedGame, NotAGame, Unreadable> readPlayedGame(const std::string& path,
                                                                          FileName name = FileName::mustAgree);

// The same for bytes already read from a file named `fileName` (no folder).
[[nodiscard]] std::variant<PlayedGame, NotAGame> playedGameIn(std::string_view fileName, std::string_view bytes,
                                                             FileName name = FileName::mustAgree);

} // namespace brammelot::solve
