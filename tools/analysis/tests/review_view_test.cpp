#include "review_json.h"
#include "review_view.h"

#include "review_fixtures.h"

#include <gtest/gtest.h>

namespace brammelot::analysis {
namespace {

const std::string kDash = "\u2013";
const std::string kOpenText(kOpen);

using Cells = std::array<std::string, kColumns.size()>;

std::vector<std::pair<std::string, std::string>> items(const ReviewView& view)
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const SummaryItem& item : view.summary)
        all.emplace_back(item.label, item.text);
    return all;
}

// Rows and summary in words: ranges until proven, a better move only where
// one is proven, open where a move may still turn out to lose.
TEST(ReviewView, RowsAndSummaryOfAnOpenReview)
{
    const ReviewView view = reviewView(testing::openReview());
    ASSERT_EQ(view.rows.size(), 2U);
    EXPECT_EQ(view.rows[0].cells, (Cells{"\u25BC 1", "D4-A1", "6", "88" + kDash + "94", "4" + kDash + "12", "E5-F6 for 88 points"}));
    EXPECT_EQ(view.rows[0].bestLine, "E5-F6 88");
    EXPECT_TRUE(view.rows[0].lostPoints);
    EXPECT_EQ(view.rows[1].cells, (Cells{"2", "H4-D4", "2", "76" + kDash + "78", "0" + kDash + "6", kOpenText}));
    EXPECT_EQ(view.rows[1].bestLine, "H4-D4 2, B2-D2 74");
    EXPECT_FALSE(view.rows[1].lostPoints);
    EXPECT_FALSE(view.rows[1].proven);
    EXPECT_EQ(items(view), (std::vector<std::pair<std::string, std::string>>{
                               {"score", "8"},
                               {"best game", "88" + kDash + "94"},
                               {"share of the best game", "8.5" + kDash + "9.1%"},
                               {"lost", "5" + kDash + "16"},
                               {"moves that lost points", "1" + kDash + "2"},
                               {"still to be had", "70" + kDash + "75"},
                               {"best way to finish", "B2-D2 70 (70 more points)"},
                           }));
    EXPECT_FALSE(view.proven);
}

// Before the review has said anything, every figure of it is open; what was
// played is known.
TEST(ReviewView, UnknownFiguresAreOpen)
{
    const ReviewView view = reviewView(testing::openReview(), false);
    EXPECT_EQ(view.rows[0].cells, (Cells{"1", "D4-A1", "6", kOpenText, kOpenText, kOpenText}));
    EXPECT_EQ(view.rows[0].bestLine, "");
    EXPECT_FALSE(view.rows[0].lostPoints);
    EXPECT_EQ(view.summary.front().text, "8");
    for (std::size_t i = 1; i < view.summary.size(); ++i)
        EXPECT_EQ(view.summary[i].text, kOpenText) << view.summary[i].label;
}

// Proven, a move that lost nothing shows no better move, and a finished
// game no way to finish.
TEST(ReviewView, ProvenReviewOfAFinishedGame)
{
    // 6 and 2 played of a best game of 10: the first lost 2, the second nothing.
    GameReview review = testing::openReview();
    review.moves[0].bestBefore = {10, 10};
    review.moves[0].bestAfter = {2, 2};
    review.moves[0].bestLine = {{BoardJump{40, 50, 8, 0}, BoardJump{10, 12, 2, 0}}, 10};
    review.moves[1].bestBefore = {2, 2};
    review.moves[1].bestAfter = {0, 0};
    review.optimum = {10, 10};
    review.finished = true;
    review.finish = {};
    review.finishBest = {0, 0};
    const ReviewView view = reviewView(review);
    EXPECT_EQ(view.rows[0].cells, (Cells{"\u25BC 1", "D4-A1", "6", "10", "2", "E5-F6 for 8 points"}));
    EXPECT_EQ(view.rows[1].cells, (Cells{"2", "H4-D4", "2", "2", "0", ""}));
    EXPECT_TRUE(view.rows[1].proven);
    EXPECT_EQ(*summaryText(view, "share"), "80.0%");
    EXPECT_EQ(summaryText(view, "best_finish"), nullptr);
    EXPECT_TRUE(view.proven);
}

TEST(ReviewView, ChangesNameTheCellsAndItemsThatChanged)
{
    const GameReview review = testing::openReview();
    const ReviewView open = reviewView(review);
    EXPECT_TRUE(changesBetween(open, open).empty());

    GameReview narrower = review;
    narrower.moves[1].bestBefore = {77, 78};
    const ReviewChanges changes = changesBetween(open, reviewView(narrower));
    EXPECT_FALSE(changes.rows);
    // 77-78 before, 2 played, 70-75 after: 0-6 lost either way.
    EXPECT_EQ(changes.cells, (std::vector<std::array<std::size_t, 2>>{{1, kBestBeforeColumn}}));
    EXPECT_TRUE(changes.marks.empty());
    EXPECT_TRUE(changes.summary.empty());

    const ReviewChanges first = changesBetween(reviewView(review, false), open);
    EXPECT_EQ(first.cells.size(), 6U); // best before and lost of both, the first's mark and better move
    EXPECT_EQ(first.marks, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(first.summary.size(), 6U);

    GameReview shorter = review;
    shorter.moves.pop_back();
    EXPECT_TRUE(changesBetween(open, reviewView(shorter)).rows);
}

// Progress in positions settled: each before a move, and the one after the
// last of a game not finished; a finished game's end has nothing to prove.
TEST(ReviewView, ProvenCountsThePositionsSettled)
{
    GameReview review = testing::openReview();
    EXPECT_EQ(provenText(provenCount(review)), "0 of 3 positions proven");
    review.moves[1].bestBefore = {77, 77};
    review.finishBest = {72, 72};
    EXPECT_EQ(provenText(provenCount(review)), "2 of 3 positions proven");
    review.finished = true;
    EXPECT_EQ(provenText(provenCount(review)), "1 of 2 positions proven");
    review.moves.pop_back();
    EXPECT_EQ(provenText(provenCount(review)), "0 of 1 position proven");
}

TEST(ReviewView, HintSaysBestOnlyOnceProven)
{
    const solve::Line line{{BoardJump{30, 0, 6, 0}, BoardJump{10, 12, 3, 0}}, 9};
    EXPECT_EQ(hintText(line, {9, 12}), "Good move so far: D4-A1 (6 points); the most still to be had: 9" + kDash
                                           + "12 points.");
    EXPECT_EQ(hintText(line, {9, 9}), "Best move: D4-A1 (6 points); the most still to be had: 9 points.");
    EXPECT_EQ(hintText({}, {0, 0}), "Best move: none: the game is over; the most still to be had: 0 points.");
}

// The one schema: figures as numbers, null until proven, beside the texts
// the view shows, and the columns to lay them out by.
TEST(ReviewJson, CarriesTheFiguresAndTheirTexts)
{
    const GameReview review = testing::openReview();
    const ReviewView view = reviewView(review);
    const Json json = reviewJson(review, view);
    const Json& move = json["moves"][0];
    EXPECT_EQ(move["played"], "D4-A1");
    EXPECT_TRUE(move["best_before"].is_null());
    EXPECT_EQ(move["best_before_low"], 88);
    EXPECT_EQ(move["lost_high"], 12);
    EXPECT_EQ(move["best_move"], "E5-F6");
    EXPECT_EQ(move["best_line"], Json::parse(R"([{"from": "E5", "to": "F6", "points": 88}])"));
    EXPECT_EQ(move["cells"].get<Cells>(), view.rows[0].cells);
    EXPECT_EQ(move["best_line_text"], "E5-F6 88");
    EXPECT_TRUE(move["lost_points"].get<bool>());
    EXPECT_TRUE(json["moves"][1]["best_move"].is_null());

    const Json& summary = json["summary"];
    EXPECT_DOUBLE_EQ(summary["share_low"].get<double>(), 8.0 / 94);
    EXPECT_DOUBLE_EQ(summary["share_high"].get<double>(), 8.0 / 88);
    ASSERT_EQ(summary["items"].size(), view.summary.size());
    EXPECT_EQ(summary["items"][2], Json::parse(R"({"key": "share", "label": "share of the best game",
                                                    "text": "8.5–9.1%"})"));
    ASSERT_EQ(json["columns"].size(), kColumns.size());
    EXPECT_EQ(json["columns"][3], Json::parse(R"({"key": "best_before", "title": "best before", "align": "right"})"));

    GameReview narrower = review;
    narrower.moves[1].bestBefore = {77, 78};
    EXPECT_EQ(changesJson(changesBetween(view, reviewView(narrower))),
              Json::parse(R"({"rows": false, "cells": [[1, 3]], "marks": [], "summary": []})"));
}

} // namespace
} // namespace brammelot::analysis
