/*
 * Writes a review, its table view and the changes between two views as JSON. reviewJson walks the
 * moves and the view's rows side by side, taking numbers from the review and shown texts from the
 * view. The numbers are written even where the view holds its texts back as open. Ranges go out as
 * low and high, with the single figure beside them null until it is proven. changesJson names only
 * what changed, so the new texts have to be taken from the review's own JSON.
 */
#include "review_json.h"

#include "names.h"

#include <cassert>

namespace brammelot::analysis {
namespace {

using solve::ReviewedMove;

// A figure itself only once proven; its range always.
Json provenOrNull(const Range& range)
{
    return range.proven() ? Json(range.low) : Json();
}

Json columnsJson()
{
    Json columns = Json::array();
    // Written in the order of kColumns, the order in which changesBetween indexes a row's cells.
    for (const Column& column : kColumns)
        columns.push_back({{"key", column.key}, {"title", column.title}, {"align", column.align == Align::Left ? "left" : "right"}});
    return columns;
}

} // namespace

Json lineJson(const solve::Line& line)
{
    // Starting from an array makes a line without jumps come out as [] and not as null.
    Json jumps = Json::array();
    for (const BoardJump& jump : line.jumps)
        jumps.push_back({{"from", squareName(jump.from)}, {"to", squareName(jump.to)}, {"points", jump.points}});
    return jumps;
}

Json reviewJson(const GameReview& review, const ReviewView& view)
{
    // The view must be made from this same review, since rows are read by the move's index.
    assert(view.rows.size() == review.moves.size());
    Json moves = Json::array();
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const ReviewedMove& m = review.moves[i];
        const ReviewRow& row = view.rows[i];
        const Range lost = m.lost();
        // Empty while no better move is proven, which writes both best_move and best_points as
        // null.
        const auto better = m.betterMove();
        moves.push_back({{"move", i + 1},
                         {"played", jumpName(m.played)},
                         {"points", m.played.points},
                         {"best_before", provenOrNull(m.bestBefore)},
                         {"best_before_low", m.bestBefore.low},
                         {"best_before_high", m.bestBefore.high},
                         {"lost", provenOrNull(lost)},
                         {"lost_low", lost.low},
                         {"lost_high", lost.high},
                         {"best_move", better ? Json(jumpName(*better)) : Json()},
                         {"best_points", better ? Json(better->points) : Json()},
                         {"best_line", lineJson(m.bestLine)},
                         {"proven", row.proven},
                         {"cells", row.cells},
                         {"best_line_text", row.bestLine},
                         {"lost_points", row.lostPoints}});
    }
    const Range lost = review.lost();
    const Range movesThatLost = review.movesThatLost();
    // An optimum of 0 counts as a full share and avoids dividing by zero.
    const auto share = [&](int optimum) {
        return optimum == 0 ? Json(1.0) : Json(static_cast<double>(review.score) / optimum);
    };
    Json texts = Json::array();
    for (const SummaryItem& item : view.summary)
        texts.push_back({{"key", item.key}, {"label", item.label}, {"text", item.text}});
    // The share's ends cross over, as a larger optimum makes a smaller share: a score of 90
    // against an optimum of 100–120 gives share_low 90 / 120 = 0.75 and share_high 90 / 100 = 0.9.
    // The finish figures are written for a finished game too, though the view then has no items
    // for them.
    return {{"moves", moves},
            {"summary",
             {{"score", review.score},
              {"optimum", provenOrNull(review.optimum)},
              {"optimum_low", review.optimum.low},
              {"optimum_high", review.optimum.high},
              {"share_low", share(review.optimum.high)},
              {"share_high", share(review.optimum.low)},
              {"lost", provenOrNull(lost)},
              {"lost_low", lost.low},
              {"lost_high", lost.high},
              {"moves_lost_low", movesThatLost.low},
              {"moves_lost_high", movesThatLost.high},
              {"finished", review.finished},
              {"finish", lineJson(review.finish)},
              {"finish_points", review.finish.score},
              {"finish_low", review.finishBest.low},
              {"finish_high", review.finishBest.high},
              {"proven", view.proven},
              {"items", texts}}},
            {"columns", columnsJson()}};
}

Json changesJson(const ReviewChanges& changes)
{
    Json summary = Json::array();
    for (const std::string_view key : changes.summary)
        summary.push_back(key);
    return {{"rows", changes.rows}, {"cells", changes.cells}, {"marks", changes.marks}, {"summary", summary}};
}

} // namespace brammelot::analysis
