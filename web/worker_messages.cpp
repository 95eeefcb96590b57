#include "worker_messages.h"

#include "names.h"

#include <cassert>

namespace brammelot::web {
namespace {

Json stonesJson(const Board& board)
{
    Json stones = Json::array();
    for (int i = 0; i < kSquareCount; ++i)
        stones.push_back(board.stone(i));
    return stones;
}

// The squares the page's field marks: the move played, and a better one where
// one is proven.
Json marksJson(const solve::ReviewedMove& move)
{
    const auto better = move.betterMove();
    return {{"from", move.played.from},
            {"to", move.played.to},
            {"better_from", better ? Json(better->from) : Json()},
            {"better_to", better ? Json(better->to) : Json()}};
}

// The small field's frame: its column and row headers and each square's name.
Json fieldJson()
{
    Json files = Json::array();
    Json ranks = Json::array();
    Json squares = Json::array();
    for (int i = 0; i < kSquareCount; ++i) {
        const std::string name = analysis::squareName(i);
        squares.push_back(name);
        if (i < 9)
            files.push_back(name.substr(0, 1));
        if (i % 9 == 0)
            ranks.push_back(name.substr(1));
    }
    return {{"files", files}, {"ranks", ranks}, {"squares", squares}};
}

} // namespace

ReviewMessages::ReviewMessages(std::vector<Board> positions) : positions_(std::move(positions)) {}

Json ReviewMessages::next(const solve::GameReview& review, bool done)
{
    assert(positions_.size() == review.moves.size() + 1);
    analysis::ReviewView view = analysis::reviewView(review);
    const Json reviewed = analysis::reviewJson(review, view);
    Json message{{"kind", "review"}, {"done", done}};
    message.update(reviewed);
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        message["moves"][i]["board"] = stonesJson(positions_[i]);
        message["moves"][i]["marks"] = marksJson(review.moves[i]);
    }
    message["summary"]["board"] = stonesJson(positions_.back());
    message["field"] = fieldJson();
    message["changed"] = analysis::changesJson(analysis::changesBetween(last_, view));
    last_ = std::move(view);
    return message;
}

std::vector<Board> positionsAlong(const std::vector<BoardJump>& played)
{
    std::vector<Board> positions{Board::starting()};
    for (const BoardJump& jump : played) {
        positions.push_back(positions.back());
        positions.back().play(jump);
    }
    return positions;
}

Json hintMessage(const solve::Line& line, const solve::Range& total, bool done)
{
    const bool any = !line.jumps.empty();
    return {{"kind", "hint"},
            {"done", done},
            {"move", any ? Json(analysis::jumpName(line.jumps.front())) : Json()},
            {"points", any ? Json(line.jumps.front().points) : Json()},
            {"total_low", total.low},
            {"total_high", total.high},
            {"text", analysis::hintText(line, total)}};
}

Json errorMessage(const std::string& reason)
{
    return {{"kind", "error"}, {"reason", reason}};
}

} // namespace brammelot::web
