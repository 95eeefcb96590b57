#include "practice_messages.h"

#include "inbox.h"
#include "move_log.h"
#include "names.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace brammelot::web {
namespace {

// A game from the start; its positions near the end prove in a moment.
const std::vector<std::string> kGame{"D4-A1", "H4-D4", "C8-G4", "H8-C8", "D4-H8", "G2-B2", "C8-C3"};

std::string movesOf(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += (i ? "," : "") + kGame[i];
    return text;
}

solve::SolveSettings quick()
{
    solve::SolveSettings settings;
    settings.threads = 1;
    settings.beamWidths = {50};
    return settings;
}

double now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Position {
    std::string moves;
    Board board;
    int movesLeft = 0;
};

Position position(std::size_t played)
{
    const analysis::TextMoves jumps = analysis::playMoveText(movesOf(played));
    Board board = Board::starting();
    for (const BoardJump& jump : jumps.jumps)
        board.play(jump);
    return {movesOf(played), board, kMovesPerGame - static_cast<int>(played)};
}

// What a judgement posted: its messages, and the deck that followed.
struct Posted {
    std::vector<Json> judgements;
    std::vector<Json> decks;
    std::vector<Json> errors;
};

Posted judged(PracticeMessages& messages, int id, const std::string& moves, const std::string& tried,
              std::optional<std::size_t> deckIndex, const solve::SolveSettings& settings = quick())
{
    Posted posted;
    messages.judge(id, moves, tried, deckIndex, settings, [&](const Json& m) {
        const std::string kind = m["kind"];
        (kind == "judgement" ? posted.judgements : kind == "deck" ? posted.decks : posted.errors).push_back(m);
    }, now);
    return posted;
}

// A deck of one position three moves from the end, where `wrong` loses
// points and the best line starts with `right`: both found by the judge.
struct DeckCase {
    Json deck;
    std::string wrong;
    int lost = 0;
    std::string right;
};

DeckCase deckCase()
{
    const Position at = position(kGame.size());
    solve::Solver solver(16);
    analysis::Judge judge(solver);
    JumpList jumps;
    at.board.legalJumps(jumps);
    DeckCase found;
    for (const BoardJump& jump : jumps) {
        const analysis::Judgement j = judge.judge(at.board, at.movesLeft, jump, quick());
        EXPECT_TRUE(j.proven());
        if (j.lost().low > found.lost) {
            found.wrong = analysis::jumpName(jump);
            found.lost = j.lost().low;
            found.right = analysis::jumpName(j.bestLine.jumps.front());
            found.deck = {{"version", 1},
                          {"solved_at_first_try", 2},
                          {"positions",
                           {{{"moves", at.moves},
                             {"played", found.wrong},
                             {"best", j.best.low},
                             {"lost", found.lost},
                             {"best_line", analysis::moveText(j.bestLine.jumps)},
                             {"wrong_tries", 0},
                             {"hints", 0}}}}};
        }
    }
    return found;
}

// The deck joins a reviewed game's positions to the kept ones; a wrong try
// says what it loses, proven, and counts against the position; a right one
// solves it (not at the first try after a wrong one), and the kept text
// drops it; every range posted on the way holds the loss; the answer comes in steps.
TEST(PracticeMessages, DeckTriesAndHints)
{
    const DeckCase c = deckCase();
    ASSERT_GT(c.lost, 0);
    solve::Solver solver(16);
    PracticeMessages messages(solver);

    const Json deck = messages.deck("", c.deck);
    EXPECT_EQ(deck["kind"], "deck");
    EXPECT_EQ(deck["added"], 1);
    ASSERT_EQ(deck["positions"].size(), 1U);
    const Json& shown = deck["positions"][0];
    EXPECT_EQ(shown["moves"], movesOf(kGame.size()));
    EXPECT_EQ(shown["moves_left"], 3);
    EXPECT_EQ(shown["prompt"], "Find a move that keeps the best total (" + std::to_string(shown["best"].get<int>())
                                   + " more points are still to be had).");
    EXPECT_EQ(deck["solved_at_first_try"], 0); // an added deck brings its positions, not its count
    const std::string kept = deck["text"];
    EXPECT_EQ(messages.deck(kept, c.deck)["added"], 0);
    EXPECT_EQ(messages.deck("not a deck", Json())["positions"].size(), 0U);
    ASSERT_EQ(messages.deck(kept, Json())["positions"].size(), 1U);

    const Posted wrong = judged(messages, 1, shown["moves"], c.wrong, 0);
    ASSERT_FALSE(wrong.judgements.empty());
    const Json& verdict = wrong.judgements.back();
    EXPECT_TRUE(verdict["done"].get<bool>());
    EXPECT_EQ(verdict["id"], 1);
    EXPECT_EQ(verdict["keeps_best"], false);
    EXPECT_EQ(verdict["lost"], c.lost);
    EXPECT_EQ(verdict["text"], "loses " + std::to_string(c.lost));
    EXPECT_TRUE(verdict["ms"].is_number());
    for (const Json& m : wrong.judgements) {
        EXPECT_LE(m["lost_low"].get<int>(), c.lost);
        EXPECT_GE(m["lost_high"].get<int>(), c.lost);
    }
    ASSERT_EQ(wrong.decks.size(), 1U);
    EXPECT_EQ(wrong.decks[0]["positions"][0]["wrong_tries"], 1);

    const Json hinted = messages.hint(0);
    ASSERT_EQ(hinted["positions"][0]["hints"].size(), 1U);
    EXPECT_EQ(hinted["positions"][0]["hints"][0].get<std::string>().rfind("Move the ", 0), 0U);
    EXPECT_EQ(messages.hint(0)["positions"][0]["hints"].size(), 2U);
    EXPECT_EQ(messages.hint(0)["positions"][0]["hints"][2].get<std::string>().rfind("The best line: ", 0), 0U);
    EXPECT_EQ(messages.hint(0)["positions"][0]["hints"].size(), 3U); // no step past the line
    EXPECT_EQ(messages.hint(7)["positions"].size(), 1U);           // no such position: nothing counted

    const Posted right = judged(messages, 2, shown["moves"], c.right, 0);
    ASSERT_FALSE(right.judgements.empty());
    EXPECT_EQ(right.judgements.back()["keeps_best"], true);
    EXPECT_EQ(right.judgements.back()["text"], "keeps the best: " + std::to_string(shown["best"].get<int>()));
    ASSERT_EQ(right.decks.size(), 1U);
    EXPECT_TRUE(right.decks[0]["positions"][0]["solved"].get<bool>());
    EXPECT_EQ(right.decks[0]["unsolved"], 0);
    EXPECT_EQ(right.decks[0]["solved_at_first_try"], 0);
    EXPECT_EQ(Json::parse(right.decks[0]["text"].get<std::string>())["positions"].size(), 0U);
}

// A move the game refuses there, or moves that are no game, answer an error
// with the judgement's id, and nothing is counted.
TEST(PracticeMessages, RefusedMovesAreErrors)
{
    solve::Solver solver(16);
    PracticeMessages messages(solver);
    for (const auto& [moves, tried] : std::vector<std::pair<std::string, std::string>>{
             {movesOf(3), "A1-A2"}, {"Z9-A1", "D4-A1"}, {movesOf(3), ""}, {movesOf(3), "H8-C8,D4-H8"}}) {
        SCOPED_TRACE(moves + " then " + tried);
        const Posted posted = judged(messages, 9, moves, tried, 0);
        EXPECT_TRUE(posted.judgements.empty());
        ASSERT_EQ(posted.errors.size(), 1U);
        EXPECT_EQ(posted.errors[0]["id"], 9);
    }
}

// Best lines a review proved answer at once: with no time to search, the
// best line's first move is judged to keep the best only where it was learnt.
TEST(PracticeMessages, LearntLinesAnswerAtOnce)
{
    const Position at = position(5);
    solve::Solver solver(64);
    solve::SolveSettings settings = quick();
    settings.moves = at.movesLeft;
    const solve::Answer best = solver.solve(at.board, settings);
    ASSERT_EQ(best.line.score, best.bound);
    ASSERT_FALSE(best.line.jumps.empty());
    const std::string first = analysis::jumpName(best.line.jumps.front());

    solve::SolveSettings noTime = quick();
    noTime.timeLimit = 1e-9;
    solve::Solver fresh(16);
    PracticeMessages unknown(fresh);
    EXPECT_EQ(judged(unknown, 1, at.moves, first, std::nullopt, noTime).judgements.back()["proven"], false);

    solve::Solver other(16);
    PracticeMessages learnt(other);
    const Json line = analysis::lineJson(best.line);
    learnt.learn(Json::array({{{"moves", at.moves}, {"line", line}, {"best", best.line.score + 1}}, // not its score
                              {{"moves", "Z9-Z9"}, {"line", line}, {"best", best.line.score}},
                              {{"moves", at.moves}, {"line", "E5-F6"}, {"best", best.line.score}},
                              "nothing"}));
    EXPECT_EQ(judged(learnt, 2, at.moves, first, std::nullopt, noTime).judgements.back()["proven"], false);
    learnt.learn(Json::array({{{"moves", at.moves}, {"line", line}, {"best", best.line.score}}}));
    const Json verdict = judged(learnt, 3, at.moves, first, std::nullopt, noTime).judgements.back();
    EXPECT_EQ(verdict["keeps_best"], true);
    EXPECT_EQ(verdict["best"], best.line.score);
}

// A deck of `count` positions along random games, each as long as a kept
// position can be: ten moves between the moves before it and its line, and
// every count at its most. Sound, though no total is proven.
Json longestDeck(int count, unsigned seed)
{
    std::mt19937 random(seed);
    Json positions = Json::array();
    for (int n = 0; static_cast<int>(positions.size()) < count; ++n) {
        Board board = Board::starting();
        std::vector<BoardJump> game;
        for (JumpList jumps; static_cast<int>(game.size()) < kMovesPerGame; board.play(game.back())) {
            board.legalJumps(jumps);
            if (jumps.size == 0)
                break;
            game.push_back(jumps.jumps[random() % static_cast<std::size_t>(jumps.size)]);
        }
        const auto at = static_cast<std::ptrdiff_t>(3 + static_cast<std::size_t>(n) % (game.size() - 3));
        const std::vector<BoardJump> before(game.begin(), game.begin() + at);
        const std::vector<BoardJump> line(game.begin() + at, game.end());
        int best = 0;
        for (const BoardJump& jump : line)
            best += jump.points;
        if (best == 0)
            continue;
        positions.push_back({{"moves", analysis::moveText(before)},
                             {"played", analysis::jumpName(line.front())},
                             {"best", best},
                             {"lost", best},
                             {"best_line", analysis::moveText(line)},
                             {"wrong_tries", 1'000'000},
                             {"hints", analysis::kHintSteps}});
    }
    return {{"version", 1}, {"solved_at_first_try", 1'000'000}, {"positions", positions}};
}

// The page hands the kept deck in through an inbox: a deck holds no more
// positions than its longest text takes, a text up to that is read, and a
// longer one (even a deck with blanks after it) is refused whole, with what
// was to be added, as the inbox hands it when the page's text ran past it.
TEST(PracticeMessages, KeptDeckHasALongest)
{
    solve::Solver solver(16);
    PracticeMessages messages(solver);
    const Json full = messages.deck("", longestDeck(2 * analysis::kMostPositions, 1));
    EXPECT_EQ(full["positions"].size(), static_cast<std::size_t>(analysis::kMostPositions));
    EXPECT_EQ(full["added"], analysis::kMostPositions);
    const std::string text = full["text"];
    EXPECT_LE(text.size(), analysis::kLongestDeckText);
    EXPECT_EQ(messages.deck(text, longestDeck(20, 2))["added"], 0);

    const Json add = longestDeck(3, 3);
    Inbox<analysis::kLongestDeckText> inbox;
    for (const std::size_t length : {analysis::kLongestDeckText, analysis::kLongestDeckText + 1,
                                     analysis::kLongestDeckText + 1000}) {
        SCOPED_TRACE(length);
        std::string kept = Json::parse(text).dump();
        kept.resize(length, ' ');
        const bool cut = kept.size() > static_cast<std::size_t>(inbox.size());
        const auto written = std::min(kept.size(), static_cast<std::size_t>(inbox.size()));
        std::copy_n(kept.begin(), written, inbox.room());
        const Json deck = messages.deck(inbox.text(static_cast<int>(written), cut ? 1 : 0), add);
        const bool refused = length > analysis::kLongestDeckText;
        EXPECT_EQ(deck.contains("refused"), refused);
        EXPECT_EQ(deck["positions"].size(), refused ? 0U : static_cast<std::size_t>(analysis::kMostPositions));
        if (refused) {
            EXPECT_EQ(deck["refused"], "The kept deck was not read: it is longer than "
                                           + std::to_string(analysis::kLongestDeckText)
                                           + " characters, more than a deck takes");
            EXPECT_EQ(deck["added"], 0);
        }
    }
}

} // namespace
} // namespace brammelot::web
