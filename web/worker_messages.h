#pragma once

#include "board.h"
#include "review_json.h"

#include <string>
#include <vector>

namespace brammelot::web {

using analysis::Json;

// What the page's worker posts of a review as it firms up: the analysis'
// schema, and for the page's small field each move's position and marks and
// its best line replayed jump by jump.
// Kept apart from the worker so the desktop build tests it.
class ReviewMessages {
public:
    // The game's positions: before each move played, and after the last.
    explicit ReviewMessages(std::vector<Board> positions);

    // {"kind": "review", "done", "moves", "summary", "columns", "field",
    //  "changed"}: "changed" against the message before, the first laying
    // the table out whole.
    [[nodiscard]] Json next(const solve::GameReview& review, bool done);

private:
    std::vector<Board> positions_;
    analysis::ReviewView last_;
};

// The positions along a game from the start.
[[nodiscard]] std::vector<Board> positionsAlong(const std::vector<BoardJump>& played);

// {"kind": "hint", "done", "move", "points", "total_low", "total_high", "text"}.
[[nodiscard]] Json hintMessage(const solve::Line& line, const solve::Range& total, bool done);

// {"kind": "error", "reason"}.
[[nodiscard]] Json errorMessage(const std::string& reason);

} // namespace brammelot::web
