#include "worker_messages.h"

#include "names.h"
#include "review_fixtures.h"

#include <gtest/gtest.h>

namespace brammelot::web {
namespace {

// The review as the worker posts it: the analysis' rows and summary, each
// move with the position it was made in and its marks, and what changed
// since the message before, so the page updates cells in place.
TEST(WorkerMessages, ReviewCarriesPositionsMarksAndChanges)
{
    const solve::GameReview review = testing::openReview();
    std::vector<Board> positions(3);
    for (int i = 0; i < 3; ++i) {
        std::array<std::uint8_t, kSquareCount> stones{};
        stones[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
        positions[static_cast<std::size_t>(i)] = Board::fromStones(stones);
    }
    ReviewMessages messages(positions);
    const Json first = messages.next(review, false);
    EXPECT_EQ(first["kind"], "review");
    EXPECT_FALSE(first["done"].get<bool>());
    ASSERT_EQ(first["moves"].size(), 2U);
    EXPECT_EQ(first["moves"][0]["cells"], Json(analysis::reviewView(review).rows[0].cells));
    EXPECT_EQ(first["moves"][1]["board"][1], 2);
    EXPECT_EQ(first["moves"][1]["board"][0], 0);
    EXPECT_EQ(first["summary"]["board"][2], 3);
    EXPECT_EQ(first["moves"][0]["marks"], Json::parse(R"({"from": 30, "to": 0, "jumped": [], "better_from": 40,
                                                          "better_to": 50, "better_jumped": []})"));
    EXPECT_TRUE(first["moves"][1]["marks"]["better_from"].is_null());
    EXPECT_EQ(first["field"]["squares"][30], "D4");
    EXPECT_EQ(first["field"]["files"], Json::parse(R"(["A", "B", "C", "D", "E", "F", "G", "H", "I"])"));
    EXPECT_EQ(first["field"]["ranks"][8], "9");
    EXPECT_TRUE(first["changed"]["rows"].get<bool>());

    EXPECT_EQ(messages.next(review, false)["changed"],
              Json::parse(R"({"rows": false, "cells": [], "marks": [], "summary": []})"));
    solve::GameReview narrower = review;
    narrower.moves[1].bestBefore = {77, 78};
    const Json last = messages.next(narrower, true);
    EXPECT_TRUE(last["done"].get<bool>());
    EXPECT_EQ(last["changed"]["cells"], Json::parse("[[1, 3]]"));
}

// Texts of any kind leave as valid JSON: quotes, line ends, bytes that are
// not UTF-8.
TEST(WorkerMessages, TextsAreEscaped)
{
    const Json error = errorMessage("\"D4-A1\" is\nnot \xFF a jump");
    const std::string text = error.dump(-1, ' ', false, Json::error_handler_t::replace);
    const Json back = Json::parse(text);
    EXPECT_EQ(back["kind"], "error");
    EXPECT_EQ(back["reason"], "\"D4-A1\" is\nnot \uFFFD a jump");
}

TEST(WorkerMessages, HintSaysItsMoveAndTotal)
{
    const solve::Line line{{BoardJump{30, 0, 6, 0}}, 6};
    EXPECT_EQ(hintMessage(line, {6, 9}, false),
              Json::parse(R"({"kind": "hint", "done": false, "move": "D4-A1", "points": 6, "total_low": 6,
                              "total_high": 9, "text": "Good move so far: D4-A1 (6 points); the most still to be had: 6–9 points."})"));
    const Json over = hintMessage({}, {0, 0}, true);
    EXPECT_TRUE(over["move"].is_null());
    EXPECT_EQ(over["text"], "Best move: none: the game is over; the most still to be had: 0 points.");
}

// Each move's best line, replayed by the game: the stones each jump takes and
// the position after it; a line the position does not allow stops where it
// stops being legal, rather than being played on regardless.
TEST(WorkerMessages, BestLineSteppedJumpByJump)
{
    const std::vector<BoardJump> played = analysis::playMoveText("E7-C9,D4-A1,H4-D4").jumps;
    ASSERT_EQ(played.size(), 3U);
    const std::vector<Board> positions = positionsAlong(played);
    solve::GameReview review;
    review.moves.push_back({played[0], {0, 0}, {0, 0}, {{played[0], played[1], played[2]}, 0}});
    review.moves.push_back({played[1], {0, 0}, {0, 0}, {{played[0]}, 0}});
    review.moves.push_back({played[2], {0, 0}, {0, 0}, {}});
    ReviewMessages messages(positions);
    const Json message = messages.next(review, false);

    const Json& steps = message["moves"][0]["line_steps"];
    ASSERT_EQ(steps.size(), 3U);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(steps[k]["move"], analysis::jumpName(played[k]));
        EXPECT_EQ(steps[k]["points"], played[k].points);
        EXPECT_EQ(steps[k]["from"], played[k].from);
        EXPECT_EQ(steps[k]["to"], played[k].to);
    }
    EXPECT_EQ(steps[0]["board"], message["moves"][1]["board"]);
    EXPECT_EQ(steps[1]["board"], message["moves"][2]["board"]);
    EXPECT_EQ(steps[2]["board"], message["summary"]["board"]);
    // The 1 on E7 jumps the 5 on D8 to C9.
    const int d8 = 7 * 9 + 3;
    EXPECT_EQ(steps[0]["jumped"], Json::array({d8}));
    EXPECT_EQ(message["moves"][0]["marks"]["jumped"], Json::array({d8}));
    EXPECT_EQ(steps[1]["jumped"].size(), static_cast<std::size_t>(positions[1].stone(played[1].from)));
    // From after E7-C9, E7-C9 again is no move.
    EXPECT_EQ(message["moves"][1]["line_steps"], Json::array());
    EXPECT_EQ(message["moves"][2]["line_steps"], Json::array());
}

TEST(WorkerMessages, PositionsAlongAGame)
{
    const std::vector<BoardJump> played = analysis::playMoveText("E7-C9,D4-A1").jumps;
    ASSERT_EQ(played.size(), 2U);
    const std::vector<Board> positions = positionsAlong(played);
    ASSERT_EQ(positions.size(), 3U);
    EXPECT_EQ(positions[0], Board::starting());
    Board board = Board::starting();
    board.play(played[0]);
    EXPECT_EQ(positions[1], board);
    board.play(played[1]);
    EXPECT_EQ(positions[2], board);
}

} // namespace
} // namespace brammelot::web
