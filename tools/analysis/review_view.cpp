/*
 * Turns a review into the texts that are shown: table rows, summary items, a count of proven
 * positions and a hint. reviewView builds a whole new view each time and touches no earlier one.
 * changesBetween then compares two such views, so that a display need renew only the parts that
 * differ. Rows are matched by index and summary items by key, which is why a key must stay the
 * same from one view to the next.
 */
#include "review_view.h"

#include "names.h"
#include "number_text.h"

#include <algorithm>

namespace brammelot::analysis {
namespace {

using solve::ReviewedMove;

// "C8-G4 for 14 points": the points the better move scores itself, said so,
// lest they be read as a total or as the points lost.
std::string betterMoveText(const ReviewedMove& move, bool known)
{
    if (!known)
        return std::string(kOpen);
    if (const auto better = move.betterMove())
        return jumpName(*better) + " for " + numberText(better->points) + (better->points == 1 ? " point" : " points");
    // None proven: open while the move may still turn out to lose points.
    return move.lost().high > 0 ? std::string(kOpen) : std::string();
}

} // namespace

// With `known` false, the figures that rest on the search read as kOpen, and no row is marked as
// lost or proven; the moves, their points and the score are shown regardless.
ReviewView reviewView(const GameReview& review, bool known)
{
    const auto figure = [known](std::string text) { return known ? text : std::string(kOpen); };
    ReviewView view;
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const ReviewedMove& m = review.moves[i];
        ReviewRow row;
        // The low end decides, so a loss of 1–4 is marked before its exact size is known, while
        // 0–5 is not.
        row.lostPoints = known && m.lost().low > 0;
        row.cells[kMoveColumn] = (row.lostPoints ? std::string(kLostMark) : "") + numberText(static_cast<int>(i + 1));
        row.cells[kPlayedColumn] = jumpName(m.played);
        row.cells[kPointsColumn] = numberText(m.played.points);
        row.cells[kBestBeforeColumn] = figure(rangeText(m.bestBefore));
        row.cells[kLostColumn] = figure(rangeText(m.lost()));
        row.cells[kBetterColumn] = betterMoveText(m, known);
        row.bestLine = known ? lineText(m.bestLine.jumps) : std::string();
        // Asks for both totals, before and after the move, and not merely for a settled loss.
        row.proven = known && m.bestBefore.proven() && m.bestAfter.proven();
        view.rows.push_back(std::move(row));
    }
    view.summary = {
        {"score", "score", numberText(review.score)},
        {"best_game", "best game", figure(rangeText(review.optimum))},
        {"share", "share of the best game", figure(shareText(review.score, review.optimum))},
        {"lost", "lost", figure(rangeText(review.lost()))},
        {"moves_lost", "moves that lost points", figure(rangeText(review.movesThatLost()))},
    };
    // These two items vanish once the game is finished; changesBetween reports their keys when
    // that happens.
    if (!review.finished) {
        view.summary.push_back({"still_to_be_had", "still to be had", figure(rangeText(review.finishBest))});
        view.summary.push_back({"best_finish", "best way to finish",
                                figure(lineText(review.finish.jumps) + " (" + numberText(review.finish.score)
                                       + " more points)")});
    }
    view.proven = known && review.proven();
    return view;
}

ProvenCount provenCount(const GameReview& review)
{
    ProvenCount count;
    // Counts the position before each move. An unfinished game adds the one it has reached, so 12
    // moves make 13 positions, or 12 if the game is over.
    for (const solve::ReviewedMove& m : review.moves) {
        ++count.positions;
        count.proven += m.bestBefore.proven() ? 1 : 0;
    }
    if (!review.finished) {
        ++count.positions;
        count.proven += review.finishBest.proven() ? 1 : 0;
    }
    return count;
}

std::string provenText(const ProvenCount& count)
{
    return numberText(count.proven) + " of " + numberText(count.positions)
           + (count.positions == 1 ? " position proven" : " positions proven");
}

std::string hintText(const solve::Line& line, const Range& total)
{
    // The empty line is tested first because front() needs a jump.
    const std::string move = line.jumps.empty() ? "none: the game is over"
                                                : jumpName(line.jumps.front()) + " ("
                                                      + numberText(line.jumps.front().points) + " points)";
    // Only a proven total allows the move to be called best; until then the range is shown with
    // it.
    return (total.proven() ? "Best move: " : "Good move so far: ") + move + "; the most still to be had: "
           + rangeText(total) + " points.";
}

// The pointer leads into `view` itself, so it must not outlive that view or a change to its
// summary; null means the key is absent.
const std::string* summaryText(const ReviewView& view, std::string_view key)
{
    const auto found = std::find_if(view.summary.begin(), view.summary.end(),
                                    [key](const SummaryItem& item) { return item.key == key; });
    return found == view.summary.end() ? nullptr : &found->text;
}

ReviewChanges changesBetween(const ReviewView& before, const ReviewView& after)
{
    ReviewChanges changes;
    // With a different number of rows, `cells` and `marks` stay empty: the flag alone stands for
    // the whole table.
    changes.rows = before.rows.size() != after.rows.size();
    if (!changes.rows) {
        for (std::size_t r = 0; r < after.rows.size(); ++r) {
            const ReviewRow& was = before.rows[r];
            const ReviewRow& is = after.rows[r];
            for (std::size_t c = 0; c < kColumns.size(); ++c) {
                if (was.cells[c] != is.cells[c])
                    changes.cells.push_back({r, c});
            }
            // Marks cover what a row holds beside its cells, so a row can be listed here with no
            // cell changed.
            if (was.bestLine != is.bestLine || was.lostPoints != is.lostPoints || was.proven != is.proven)
                changes.marks.push_back(r);
        }
    }
    for (const SummaryItem& item : after.summary) {
        const std::string* was = summaryText(before, item.key);
        // Catches items that are new as well as those whose text differs; a changed label alone is
        // not reported.
        if (!was || *was != item.text)
            changes.summary.push_back(item.key);
    }
    // Only keys gone from the new view are added here, so none repeats one from the loop above.
    // Whoever reads the list must expect keys the new view lacks.
    for (const SummaryItem& item : before.summary) {
        if (!summaryText(after, item.key))
            changes.summary.push_back(item.key);
    }
    return changes;
}

} // namespace brammelot::analysis
