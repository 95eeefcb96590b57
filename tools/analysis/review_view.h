#pragma once

#include "figures.h"
#include "review.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brammelot::analysis {

using solve::GameReview;

// The review's table, one column of it: its key in JSON, its title and how
// its cells line up. Every front end lays the table out from this list.
enum class Align { Left, Right };
struct Column {
    std::string_view key;
    std::string_view title;
    Align align;
};
inline constexpr std::array<Column, 6> kColumns{{
    {"move", "move", Align::Right},
    {"played", "played", Align::Left},
    {"points", "points", Align::Right},
    {"best_before", "best before", Align::Right},
    {"lost", "lost", Align::Right},
    {"better_move", "better move", Align::Left},
}};
enum ColumnIndex : std::size_t { kMoveColumn, kPlayedColumn, kPointsColumn, kBestBeforeColumn, kLostColumn, kBetterColumn };

// Before the number of a move proven to lose points, so it stands out in
// every front end, in text as a screen reader reads it too.
inline constexpr std::string_view kLostMark = "\u25BC ";

// One played move as a front end shows it.
struct ReviewRow {
    std::array<std::string, kColumns.size()> cells;
    std::string bestLine; // the best line found from before the move, "D4-A1 6, ..."
    bool lostPoints = false; // proven to lose points: marked, and a front end may make the row stand out
    bool proven = false;     // both totals around the move proven
    bool operator==(const ReviewRow&) const = default;
};

// A figure of the summary: its key in JSON, the words before it, its text.
struct SummaryItem {
    std::string_view key;
    std::string_view label;
    std::string text;
    bool operator==(const SummaryItem&) const = default;
};

struct ReviewView {
    std::vector<ReviewRow> rows;
    // score, best game, share of the best game, lost, moves that lost points;
    // for a game not finished, what is still to be had and the best way to it.
    std::vector<SummaryItem> summary;
    bool proven = false;
    bool operator==(const ReviewView&) const = default;
};

// The review in words. Until `known` (no snapshot of the review has come),
// every figure the review gives reads kOpen; what was played is known.
[[nodiscard]] ReviewView reviewView(const GameReview& review, bool known = true);

// How far a review has come in what it has settled: the positions searched
// (each before a move, and after the last of a game not finished) and of
// them those whose best total is proven.
struct ProvenCount {
    int proven = 0;
    int positions = 0;
};
[[nodiscard]] ProvenCount provenCount(const GameReview& review);
// "6 of 10 positions proven".
[[nodiscard]] std::string provenText(const ProvenCount& count);

// The text of a summary item, or nothing where the summary has no such item.
[[nodiscard]] const std::string* summaryText(const ReviewView& view, std::string_view key);

// A hint from where a game stands: the first move of the best line found and
// what is still to be had, "Best move" only once the total is proven.
[[nodiscard]] std::string hintText(const solve::Line& line, const Range& total);

// What changed between two views of the same game, so a front end can update
// cells in place rather than rebuild its table.
struct ReviewChanges {
    bool rows = false; // rows came or went: the table is laid out anew
    std::vector<std::array<std::size_t, 2>> cells; // {row, column} of each cell whose text changed
    std::vector<std::size_t> marks; // rows whose best line, standing out or being proven changed
    std::vector<std::string_view> summary; // keys of the summary items that changed, came or went
    [[nodiscard]] bool empty() const { return !rows && cells.empty() && marks.empty() && summary.empty(); }
};
[[nodiscard]] ReviewChanges changesBetween(const ReviewView& before, const ReviewView& after);

} // namespace brammelot::analysis
