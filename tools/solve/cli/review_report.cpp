#include "review_report.h"

#include "json_text.h"
#include "number_text.h"
#include "review_json.h"
#include "review_view.h"

#include <algorithm>

namespace brammelot::solve {
namespace {

using analysis::kColumns;
using analysis::ReviewView;

// Characters on the screen: a multi-byte letter such as the dash is one.
std::size_t shownWidth(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string& text, std::size_t width, analysis::Align align)
{
    const std::string room(width - std::min(width, shownWidth(text)), ' ');
    return align == analysis::Align::Right ? room + text : text + room;
}

std::string tableText(const GameReview& review, const ReviewView& view, bool lines)
{
    std::array<std::size_t, kColumns.size()> widths{};
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        widths[c] = shownWidth(std::string(kColumns[c].title));
        for (const analysis::ReviewRow& row : view.rows)
            widths[c] = std::max(widths[c], shownWidth(row.cells[c]));
    }
    const auto rowText = [&](const auto& cell) {
        std::string text;
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            text += (c ? "  " : "") + padded(std::string(cell(c)), widths[c], kColumns[c].align);
        text.erase(text.find_last_not_of(' ') + 1);
        return text + "\n";
    };
    std::string text = rowText([](std::size_t c) { return kColumns[c].title; });
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const analysis::ReviewRow& row = view.rows[i];
        text += rowText([&](std::size_t c) { return row.cells[c]; });
        if (lines && !row.bestLine.empty())
            text += "      best line " + row.bestLine + " (" + numberText(review.moves[i].bestLine.score) + ")\n";
    }
    return text;
}

} // namespace

std::string reviewText(const std::string& file, const GameReview& review, bool lines)
{
    const ReviewView view = analysis::reviewView(review);
    const auto figure = [&](std::string_view key) { return *analysis::summaryText(view, key); };
    const std::size_t played = review.moves.size();
    std::string text = file + ": " + numberText(static_cast<int>(played)) + (played == 1 ? " move" : " moves")
                       + " played, " + numberText(review.score) + " points\n\n" + tableText(review, view, lines);
    text += "\nscore " + figure("score") + ", best game " + figure("best_game") + ", lost " + figure("lost") + " ("
            + figure("share") + " of the best game; " + figure("moves_lost")
            + (review.movesThatLost().high == 1 ? " move" : " moves") + " lost points)\n";
    if (!review.finished)
        text += "best way to finish: " + figure("best_finish") + "; still to be had: " + figure("still_to_be_had") + "\n";
    if (!view.proven)
        text += "not every figure is proven: 88\u201394 says a line scoring 88 was found and none scores more than 94\n";
    return text;
}

std::string reviewJson(const std::string& file, const GameReview& review)
{
    cli::Json json{{"file", file}};
    json.update(analysis::reviewJson(review, analysis::reviewView(review)));
    return cli::jsonText(json);
}

} // namespace brammelot::solve
