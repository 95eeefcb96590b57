/*
 * Puts a game review into words for a terminal, or into JSON. The text takes its rows and summary
 * figures from one ReviewView, fits the rows to the width through fitTable, and wraps the
 * sentences around the table to the same width. The best lines are not in the view's cells: they
 * go in between the rows afterwards, with scores read from the review itself.
 */
#include "review_report.h"

#include "json_text.h"
#include "number_text.h"
#include "review_json.h"
#include "review_view.h"
#include "text_table.h"
#include "text_wrap.h"

#include <algorithm>

namespace brammelot::solve {
namespace {

using analysis::kColumns;
using analysis::ReviewView;

// Narrower than this the table's kept columns run over.
constexpr std::size_t kNarrowest = 20;

// The columns a row too wide drops first, in turn: "best before", "points",
// then "better move"; "move", "played" and "lost" always stay.
const std::vector<std::size_t> kDropOrder{analysis::kBestBeforeColumn, analysis::kPointsColumn,
                                          analysis::kBetterColumn};

// The best line under its row: each move with its points kept on one line.
std::vector<std::string> bestLineText(const std::string& line, int score, std::size_t width)
{
    // At 40 characters or more the line opens with 6 spaces and goes on with 8; below that 2 and
    // 4, to leave room for the moves.
    const std::size_t indent = width >= 40 ? 6 : 2;
    return wrapPieces(movesWithPoints(wordsOf("best line " + line + " (" + numberText(score) + ")")), width, indent,
                      indent + 2);
}

std::string tableText(const GameReview& review, const ReviewView& view, bool lines, std::size_t width)
{
    // Columns and row cells are matched by position, so kColumns and each row's cells must keep
    // the same order. Only "better_move" may break its cells over several lines.
    std::vector<TextColumn> columns;
    for (const analysis::Column& column : kColumns)
        columns.push_back({std::string(column.title), column.align, column.key == "better_move"});
    std::vector<std::vector<std::string>> cells;
    for (const analysis::ReviewRow& row : view.rows)
        cells.emplace_back(row.cells.begin(), row.cells.end());
    const TextTable table = fitTable(columns, cells, width, kDropOrder);
    std::string text;
    for (const std::string& line : table.header)
        text += line + "\n";
    // Row i of the view, of the fitted table and of review.moves are the same move; the index ties
    // the three together.
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        for (const std::string& line : table.rows[i])
            text += line + "\n";
        if (lines && !view.rows[i].bestLine.empty()) {
            for (const std::string& line : bestLineText(view.rows[i].bestLine, review.moves[i].bestLine.score, width))
                text += line + "\n";
        }
    }
    return text;
}

} // namespace

std::string reviewText(const std::string& file, const GameReview& review, bool lines, int columns)
{
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge width;
    // then the floor applies, so -5 and 12 both give 20.
    const std::size_t width = std::max(kNarrowest, static_cast<std::size_t>(std::max(columns, 0)));
    const ReviewView view = analysis::reviewView(review);
    // The answer is dereferenced unchecked, so each key used below must be one that summaryText
    // knows.
    const auto figure = [&](std::string_view key) { return *analysis::summaryText(view, key); };
    const std::size_t played = review.moves.size();
    std::string text = wrapped(file + ": " + numberText(static_cast<int>(played)) + (played == 1 ? " move" : " moves")
                                   + " played, " + numberText(review.score) + " points",
                               width)
                       + "\n" + tableText(review, view, lines, width) + "\n";
    // The plural follows the upper end of the range: a high of 1 reads "move", anything else
    // "moves".
    text += wrapped("score " + figure("score") + ", best game " + figure("best_game") + ", lost " + figure("lost") + " ("
            + figure("share") + " of the best game; " + figure("moves_lost")
            + (review.movesThatLost().high == 1 ? " move" : " moves") + " lost points)",
                    width);
    // A finished game has nothing left to play, so these two figures appear only for an unfinished
    // one.
    if (!review.finished)
        text += wrapped("best way to finish: " + figure("best_finish") + "; still to be had: " + figure("still_to_be_had"),
                        width);
    if (!view.proven)
        text += wrapped("not every figure is proven: 88\u201394 says a line scoring 88 was found and none scores more "
                        "than 94",
                        width);
    return text;
}

std::string reviewJson(const std::string& file, const GameReview& review)
{
    cli::Json json{{"file", file}};
    json.update(analysis::reviewJson(review, analysis::reviewView(review)));
    return cli::jsonText(json);
}

} // namespace brammelot::solve
