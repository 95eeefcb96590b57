#include "session.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brammelot::web {
namespace {

// A stone and a square it can jump to from the starting position: the 1 on
// E7 over the 5 on D8 to the empty C9.
constexpr GridCell kStone{5, 7};
constexpr GridCell kTarget{3, 9};

std::string picked(const Session& s)
{
    return s.game().pickedCaption.caption();
}

// Ten legal moves from the starting position.
constexpr const char* kWholeGame = "D4-A1,H4-D4,C8-G4,H8-C8,D4-H8,G2-B2,C8-C3,H8-H4,A1-D4,G3-G7";

GridCell cellNamed(std::string_view name)
{
    return {name[0] - 'A' + 1, name[1] - '0'};
}

std::vector<std::string> cells(const MemoryGrid& grid)
{
    std::vector<std::string> texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < grid.colCount(); ++col)
            texts.push_back(grid.cell(col, row));
    }
    return texts;
}

// A press is a selection even of the current cell: a second press on the
// picked stone ends the pick, as a second click does in the window.
TEST(SessionPress, SelectsAlsoTheCurrentCell)
{
    Session s;
    s.press(Grid::Field, kStone);
    EXPECT_EQ(picked(s), "E7");
    EXPECT_EQ(s.current(Grid::Field), kStone);
    s.press(Grid::Field, kStone);
    EXPECT_EQ(picked(s), "");
    EXPECT_FALSE(s.game().game.StonePicked);
}

// Held down, the pointer selects a square only when it enters another one.
TEST(SessionEnter, SelectsOnlyASquareOtherThanTheCurrent)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.enter(Grid::Field, kStone);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.enter(Grid::Field, kTarget);
    EXPECT_EQ(s.game().game.MoveNumber, 2);
    EXPECT_EQ(s.texts(Grid::Field).cell(kTarget.col, kTarget.row), "1");
    EXPECT_EQ(s.current(Grid::Field), kTarget);
}

// Header cells and cells beyond the grid are never selected, by any input.
TEST(SessionPress, IgnoresCellsOffTheSquares)
{
    Session s;
    for (const GridCell c : {GridCell{0, 3}, GridCell{3, 0}, GridCell{10, 4}, GridCell{4, 10}, GridCell{-1, -1}}) {
        s.press(Grid::Field, kStone);
        s.press(Grid::Field, c);
        s.enter(Grid::Field, c);
        EXPECT_TRUE(s.game().game.StonePicked) << c.col << ',' << c.row;
        EXPECT_EQ(s.current(Grid::Field), kStone);
        s.press(Grid::Field, kStone);
    }
}

// Keys move the current cell and select nothing: a picked stone stays picked.
TEST(SessionKey, MovesTheCurrentCellWithoutSelecting)
{
    Session s;
    s.press(Grid::Field, kStone);
    EXPECT_TRUE(s.key(Grid::Field, GridKey::Home, true));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{1, 1}));
    EXPECT_TRUE(s.key(Grid::Field, GridKey::End, false));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{9, 1}));
    EXPECT_FALSE(s.key(Grid::Field, GridKey::Up, true));
    EXPECT_EQ(s.current(Grid::Field), (GridCell{9, 1}));
    EXPECT_EQ(picked(s), "E7");
    EXPECT_TRUE(s.game().game.StonePicked);
}

// Space and Enter press the current cell wherever the keys left it, the
// picked stone's own square included.
TEST(SessionPressCurrent, SelectsWhereTheKeysLeftTheCell)
{
    Session s;
    s.press(Grid::Field, kStone);
    for (const GridKey key : {GridKey::Left, GridKey::Left, GridKey::Down, GridKey::Down})
        EXPECT_TRUE(s.key(Grid::Field, key, false));
    EXPECT_EQ(s.current(Grid::Field), kTarget);
    s.pressCurrent(Grid::Field);
    EXPECT_EQ(s.game().game.MoveNumber, 2);
    EXPECT_EQ(s.texts(Grid::Field).cell(kTarget.col, kTarget.row), "1");

    s.press(Grid::Field, kTarget);
    s.pressCurrent(Grid::Field);
    EXPECT_FALSE(s.game().game.StonePicked);
}

// Off the squares the held pointer steps one square at a time, across and
// down at once, and at the edge stays put without selecting again.
TEST(SessionStepTowards, StepsOneSquareAndStopsAtTheEdge)
{
    Session s;
    s.press(Grid::Field, {2, 2});
    EXPECT_TRUE(s.key(Grid::Field, GridKey::Home, true));
    s.stepTowards(Grid::Field, -1, -1);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.stepTowards(Grid::Field, 5, 1);
    EXPECT_EQ(s.current(Grid::Field), (GridCell{2, 2}));
    EXPECT_FALSE(s.game().game.StonePicked); // B2, the picked stone, was the target
}

// The log has a current cell of its own; pressing and keys there leave the game alone.
TEST(SessionLog, MovesItsCurrentCellOnly)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.press(Grid::Log, {3, 10});
    EXPECT_TRUE(s.key(Grid::Log, GridKey::PageUp, false));
    EXPECT_EQ(s.current(Grid::Log), (GridCell{3, 1}));
    EXPECT_EQ(s.current(Grid::Field), kStone);
    EXPECT_TRUE(s.game().game.StonePicked);
    s.press(Grid::Log, {4, 1}); // beyond the log's last column
    EXPECT_EQ(s.current(Grid::Log), (GridCell{3, 1}));
}

// "Save" names the file by the score alone and writes the log's bytes.
TEST(SessionResult, IsNamedByTheScoreAndHoldsTheLog)
{
    Session s;
    EXPECT_EQ(s.resultName(), "bm0.txt");
    s.press(Grid::Field, kStone);
    s.press(Grid::Field, kTarget);
    EXPECT_EQ(s.resultName(), "bm5.txt");
    std::string expected = "E7 C9 5 \r\n";
    for (int line = 2; line <= 10; ++line)
        expected += "   \r\n";
    EXPECT_EQ(s.resultText(), expected);
}

// "Reset" starts a new game and leaves the current cells where they were.
TEST(SessionReset, KeepsTheCurrentCells)
{
    Session s;
    s.press(Grid::Field, kStone);
    s.press(Grid::Field, kTarget);
    s.press(Grid::Log, {2, 5});
    s.reset();
    EXPECT_EQ(s.game().score(), "0");
    EXPECT_EQ(s.texts(Grid::Field).cell(kStone.col, kStone.row), "1");
    EXPECT_EQ(s.current(Grid::Field), kTarget);
    EXPECT_EQ(s.current(Grid::Log), (GridCell{2, 5}));
}

// A target that makes no move says why, in the checker's words; a pick, a
// move, and putting the picked stone back say nothing.
TEST(SessionRefusal, SaysWhyTheTargetMadeNoMove)
{
    struct Case {
        const char* played; // made first
        const char* from;
        const char* to;
        const char* why;
    };
    const Case cases[] = {
        {"", "E7", "D9", "E7-D9 is not a legal jump: D9 is not in line with E7"},
        {"", "D3", "D1", "D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2"},
        {"E3-E1", "E1", "E3", "E1-E3 is not a legal jump: E2 is empty"},
        {"", "E7", "E7", ""},
        {"", "E7", "C9", ""},
    };
    for (const Case& c : cases) {
        Session s;
        ASSERT_EQ(s.playMoves(c.played), std::nullopt) << c.played;
        s.press(Grid::Field, cellNamed(c.from));
        EXPECT_EQ(s.refusal(), "") << "after picking " << c.from;
        s.press(Grid::Field, cellNamed(c.to));
        EXPECT_EQ(s.refusal(), c.why) << c.from << '-' << c.to;
        // The next selection, a pick of an empty ring square, clears it.
        s.press(Grid::Field, {1, 1});
        EXPECT_EQ(s.refusal(), "");
    }
}

// A press on another stone while one is picked picks that one instead; a
// held pointer entering it still tries it as the target, as in the window.
TEST(SessionPress, AnotherStonePicksItInstead)
{
    Session s;
    s.press(Grid::Field, cellNamed("E7"));
    s.press(Grid::Field, cellNamed("E6"));
    EXPECT_EQ(picked(s), "E6");
    EXPECT_EQ(s.refusal(), "");
    EXPECT_EQ(s.current(Grid::Field), cellNamed("E6"));
    s.press(Grid::Field, cellNamed("A1")); // an empty square the 2 cannot reach
    EXPECT_EQ(picked(s), "");
    EXPECT_EQ(s.movesText(), "");

    s.press(Grid::Field, cellNamed("E7"));
    s.enter(Grid::Field, cellNamed("E6"));
    EXPECT_EQ(picked(s), "");
    EXPECT_EQ(s.refusal(), "E7-E6 is not a legal jump: E6 is occupied");
}

// The targets marked for a picked stone are the rule's legal jumps, in the
// rule's order of directions; none while nothing is picked or once the game
// is over.
TEST(SessionTargets, AreTheLegalJumpsOfThePickedStone)
{
    const auto names = [](const std::vector<Square>& squares) {
        std::string text;
        for (const Square q : squares)
            text += (text.empty() ? "" : ",") + std::string(1, static_cast<char>('A' + q.col - 1)) + std::to_string(q.row);
        return text;
    };
    Session s;
    EXPECT_EQ(names(s.targets()), "");
    s.press(Grid::Field, cellNamed("E7"));
    EXPECT_EQ(names(s.targets()), "E9,G9,C9");
    s.press(Grid::Field, cellNamed("D4"));
    EXPECT_EQ(names(s.targets()), "D1,A4,G1,A1,A7");
    s.press(Grid::Field, cellNamed("A1"));
    EXPECT_EQ(names(s.targets()), "");
    // The 2 that landed on A1 cannot go back: the stones it jumped are gone.
    s.press(Grid::Field, cellNamed("A1"));
    EXPECT_EQ(picked(s), "A1");
    EXPECT_EQ(names(s.targets()), "");

    ASSERT_EQ(s.playMoves(kWholeGame), std::nullopt);
    s.press(Grid::Field, cellNamed("D4"));
    EXPECT_EQ(names(s.targets()), "");
}

// A link's moves are checked on a game of their own: this one stays.
TEST(SessionMoves, FaultInLeavesTheGameBe)
{
    Session s;
    ASSERT_EQ(s.playMoves("E7-C9"), std::nullopt);
    EXPECT_EQ(Session::faultIn("D4-A1,D3-D1"), "D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2");
    EXPECT_EQ(Session::faultIn("D4-A1"), std::nullopt);
    EXPECT_EQ(s.movesText(), "E7-C9");
}

// Moves kept as text play back, on a page just opened, to the very same
// field, log and score.
TEST(SessionMoves, PlayBackToTheSameGame)
{
    Session played;
    std::string_view rest = kWholeGame;
    while (!rest.empty()) {
        played.press(Grid::Field, cellNamed(rest.substr(0, 2)));
        played.press(Grid::Field, cellNamed(rest.substr(3, 2)));
        rest = rest.size() > 5 ? rest.substr(6) : std::string_view{};
    }
    ASSERT_TRUE(played.game().game.isOver());
    EXPECT_EQ(played.movesText(), kWholeGame);

    Session restored;
    EXPECT_EQ(restored.playMoves(played.movesText()), std::nullopt);
    EXPECT_EQ(cells(restored.texts(Grid::Field)), cells(played.texts(Grid::Field)));
    EXPECT_EQ(cells(restored.texts(Grid::Log)), cells(played.texts(Grid::Log)));
    EXPECT_EQ(restored.game().score(), played.game().score());
    EXPECT_TRUE(restored.game().game.isOver());

    // A game under way is replaced, as after "Reset".
    EXPECT_EQ(restored.playMoves("E7-C9"), std::nullopt);
    EXPECT_EQ(restored.movesText(), "E7-C9");
    EXPECT_EQ(restored.game().score(), "5");
}

// Moves that cannot be played stop at the first such one, which is named;
// those before it stay played.
TEST(SessionMoves, StopAtTheFirstThatIsRefused)
{
    struct Case {
        std::string moves;
        std::optional<std::string> why;
        std::string kept;
    };
    const Case cases[] = {
        {"", std::nullopt, ""},
        {"E7-C9,XX-E1", "XX-E1 does not name two squares", "E7-C9"},
        {"E7-C9,E7", "E7 does not name two squares", "E7-C9"},
        {"E7-C9,E7-C9", "E7-C9 is not a legal jump: E7 is empty", "E7-C9"},
        {"D3-D1", "D3-D1 is not a legal jump: the 2 on D3 lands 3 squares away, not 2", ""},
        {std::string(kWholeGame) + ",E7-C9", "a game has at most 10 moves", kWholeGame},
        {"E7-C9,,D4-A1", "an empty move does not name two squares", "E7-C9"},
        {",", "an empty move does not name two squares", ""},
        // A refusal quotes a short excerpt of a move, however long, up to the longest text read.
        {"E7-C9,F3-" + std::string(kLongestMovesText - 9, 'x'), "F3-xxxxxxxxx... does not name two squares", "E7-C9"},
        // Cut where a character starts: the thirteenth byte is the second of an e acute.
        {"F3-xxxxxxxx\xc3\xa9yy", "F3-xxxxxxxx... does not name two squares", ""},
    };
    for (const Case& c : cases) {
        Session s;
        EXPECT_EQ(s.playMoves(c.moves), c.why) << c.moves;
        EXPECT_EQ(s.movesText(), c.kept) << c.moves;
    }
}

// A text longer than any game's moves is refused whole, however long, and
// the game under way stays; refused in as many words whatever it holds.
TEST(SessionMoves, RefuseATextPastTheLongestAndKeepTheGame)
{
    const std::string why = "the moves are longer than 256 characters, more than a game has";
    for (const std::string& moves : {"F3-" + std::string(1'000'000, 'x'), std::string(1'000'000, ','),
                                     std::string(kWholeGame) + std::string(kLongestMovesText, ',')}) {
        Session s;
        ASSERT_EQ(s.playMoves("E7-C9"), std::nullopt);
        EXPECT_EQ(s.playMoves(moves), why);
        EXPECT_EQ(s.movesText(), "E7-C9");
    }
}

// An opened result file is played only when the checker finds it genuine.
TEST(SessionOpen, PlaysAGenuineFileOnly)
{
    Session saved;
    ASSERT_EQ(saved.playMoves(kWholeGame), std::nullopt);
    const std::string name = saved.resultName();
    const std::string text = saved.resultText();

    Session s;
    s.press(Grid::Field, kStone);
    s.press(Grid::Field, kTarget);
    std::string forged = text;
    forged[forged.find("\r\n") - 2] += 1; // one more point on the first line
    const Verdict refused = s.openResult(name, forged);
    EXPECT_FALSE(refused.valid);
    EXPECT_NE(refused.reason.find("line 1"), std::string::npos) << refused.reason;
    EXPECT_EQ(s.movesText(), "E7-C9");

    const Verdict misnamed = s.openResult("bm1.txt", text);
    EXPECT_FALSE(misnamed.valid);
    EXPECT_EQ(s.movesText(), "E7-C9");

    const Verdict genuine = s.openResult(name, text);
    EXPECT_TRUE(genuine.valid) << genuine.reason;
    EXPECT_EQ(s.movesText(), kWholeGame);
    EXPECT_EQ(s.game().score(), saved.game().score());
}

} // namespace
} // namespace brammelot::web
