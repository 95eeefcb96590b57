/*
 * Builds the JSON messages about a game that the page receives: a review, a hint or an error. For
 * a review, positionsAlong replays the moves into the boards that ReviewMessages is constructed
 * with, and each call to next joins the analysis' JSON with boards, marks and replayed best lines.
 * The object keeps the view of its latest message, so one object has to serve a whole review for
 * "changed" to be right.
 */
#include "worker_messages.h"

#include "names.h"

#include <algorithm>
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

// The squares a jump takes its stones from, as the rule finds them.
Json jumpedJson(const Board& board, const BoardJump& jump)
{
    // The path depends on the stone standing on the from square, so the board must be the position
    // before the jump is played.
    const JumpPath& path = jumpPath(jump.from, board.stone(jump.from), jump.direction);
    Json jumped = Json::array();
    for (int k = 0; k < path.length; ++k)
        jumped.push_back(path.squares[static_cast<std::size_t>(k)]);
    return jumped;
}

// The squares the page's field marks: the move played, and a better one where
// one is proven, each with the stones it jumps.
Json marksJson(const Board& board, const solve::ReviewedMove& move)
{
    // With no better move the two squares are null, but better_jumped is an empty array.
    const auto better = move.betterMove();
    return {{"from", move.played.from},
            {"to", move.played.to},
            {"jumped", jumpedJson(board, move.played)},
            {"better_from", better ? Json(better->from) : Json()},
            {"better_to", better ? Json(better->to) : Json()},
            {"better_jumped", better ? jumpedJson(board, *better) : Json::array()}};
}

bool legalOn(const Board& board, const BoardJump& jump)
{
    JumpList legal;
    board.legalJumps(legal);
    return std::find(legal.begin(), legal.end(), jump) != legal.end();
}

// The best line from a position, jump by jump as the game replays it: each
// jump's squares and the position after it, for the page to step through.
Json lineStepsJson(Board board, const solve::Line& line)
{
    Json steps = Json::array();
    for (const BoardJump& jump : line.jumps) {
        // Stops at the first jump the position does not allow and keeps the steps before it: a
        // line that starts with E7-C9, replayed after E7-C9 was played, gives an empty array.
        if (!legalOn(board, jump))
            break;
        Json step{{"move", analysis::jumpName(jump)},
                  {"points", jump.points},
                  {"from", jump.from},
                  {"to", jump.to},
                  {"jumped", jumpedJson(board, jump)}};
        // Played only after jumpedJson has read the stone; the board is this function's own copy,
        // so the caller's position stays as it was.
        board.play(jump);
        step["board"] = stonesJson(board);
        steps.push_back(std::move(step));
    }
    return steps;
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
        // Index 30 is 3 * 9 + 3, D4: the letters come from indices 0 to 8, the digits from 0, 9,
        // 18 and so on.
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
    // positions_[i] is the board before move i and back() the one after the last, so two moves
    // need three positions.
    assert(positions_.size() == review.moves.size() + 1);
    analysis::ReviewView view = analysis::reviewView(review);
    const Json reviewed = analysis::reviewJson(review, view);
    Json message{{"kind", "review"}, {"done", done}};
    // Must precede the loop, as update replaces whole top-level values and would drop the boards
    // added to "moves".
    message.update(reviewed);
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        message["moves"][i]["board"] = stonesJson(positions_[i]);
        message["moves"][i]["marks"] = marksJson(positions_[i], review.moves[i]);
        message["moves"][i]["line_steps"] = lineStepsJson(positions_[i], review.moves[i].bestLine);
    }
    message["summary"]["board"] = stonesJson(positions_.back());
    message["field"] = fieldJson();
    // Compared before last_ is overwritten; the first call compares with an empty view.
    message["changed"] = analysis::changesJson(analysis::changesBetween(last_, view));
    last_ = std::move(view);
    return message;
}

std::vector<Board> positionsAlong(const std::vector<BoardJump>& played)
{
    std::vector<Board> positions{Board::starting()};
    for (const BoardJump& jump : played) {
        // Plays on a copy of the latest board, so earlier positions stay unchanged.
        positions.push_back(positions.back());
        positions.back().play(jump);
    }
    return positions;
}

Json hintMessage(const solve::Line& line, const solve::Range& total, bool done)
{
    // An empty line gives null for move and points, while the totals are still sent.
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
    // The reason is kept byte for byte; if it is not valid UTF-8, dump throws unless given a
    // handler such as replace.
    return {{"kind", "error"}, {"reason", reason}};
}

} // namespace brammelot::web
