#include "review_report.h"

#include "field.h"
#include "json_text.h"
#include "move_log.h"
#include "number_text.h"

#include <cstdio>

namespace brammelot::solve {
namespace {

std::string squareName(int index)
{
    const Square s = squareAt(index);
    return kColumnHeaders[static_cast<std::size_t>(s.col - 1)] + numberText(s.row);
}

std::string row(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string lineText(const Line& line)
{
    std::string text;
    for (const BoardJump& jump : line.jumps)
        text += (text.empty() ? "" : ", ") + jumpName(jump) + " " + numberText(jump.points);
    return text;
}

cli::Json lineJson(const Line& line)
{
    cli::Json jumps = cli::Json::array();
    for (const BoardJump& jump : line.jumps)
        jumps.push_back({{"from", squareName(jump.from)}, {"to", squareName(jump.to)}, {"points", jump.points}});
    return jumps;
}

} // namespace

std::string jumpName(const BoardJump& jump)
{
    return squareName(jump.from) + "-" + squareName(jump.to);
}

std::string reviewText(const std::string& file, const GameReview& review)
{
    const std::size_t played = review.moves.size();
    std::string text = file + ": " + numberText(static_cast<int>(played)) + (played == 1 ? " move" : " moves")
                       + " played, " + numberText(review.score) + " points\n\n";
    text += row("%4s  %-6s %6s  %11s  %4s   %s\n", "move", "played", "points", "best before", "lost", "better move");
    for (std::size_t i = 0; i < played; ++i) {
        const ReviewedMove& m = review.moves[i];
        text += row("%4zu  %-6s %6d  %11s  %4s", i + 1, jumpName(m.played).c_str(), m.played.points,
                    (m.proven ? numberText(m.bestBefore) : "<=" + numberText(m.bestBefore)).c_str(),
                    m.lost() > 0 ? numberText(m.lost()).c_str() : "-");
        // The moves that lost points stand out, with what would have kept them.
        if (m.bestMove)
            text += " < " + jumpName(*m.bestMove) + " " + numberText(m.bestMove->points);
        text += "\n";
    }
    text += "\nscore " + numberText(review.score) + ", best game " + numberText(review.optimum) + ", lost "
            + numberText(review.lost()) + "\n";
    if (!review.finished)
        text += "best way to finish: " + lineText(review.finish) + " (" + numberText(review.finish.score)
                + " more points)\n";
    if (!review.proven)
        text += "not every position was proven: figures marked <= are upper bounds\n";
    return text;
}

std::string reviewJson(const std::string& file, const GameReview& review)
{
    cli::Json moves = cli::Json::array();
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const ReviewedMove& m = review.moves[i];
        moves.push_back({{"move", i + 1},
                         {"played", jumpName(m.played)},
                         {"points", m.played.points},
                         {"best_before", m.bestBefore},
                         {"lost", m.lost()},
                         {"best_move", m.bestMove ? cli::Json(jumpName(*m.bestMove)) : cli::Json()},
                         {"best_points", m.bestMove ? cli::Json(m.bestMove->points) : cli::Json()},
                         {"proven", m.proven}});
    }
    return cli::jsonText({{"file", file},
                          {"moves", moves},
                          {"summary",
                           {{"score", review.score},
                            {"optimum", review.optimum},
                            {"lost", review.lost()},
                            {"finished", review.finished},
                            {"finish", lineJson(review.finish)},
                            {"finish_points", review.finish.score},
                            {"proven", review.proven}}}});
}

} // namespace brammelot::solve
