/*
 * Checks what create() and reset() leave behind and the order in which they write it. The expected
 * position comes from kStart, which feeds both the cell-by-cell check and the list of expected
 * writes. RecordingGrid notes the writes to a grid, while the reset cases first play on a
 * GameBoard and then compare it with the start. The two set-ups differ in the points header: "Ptn"
 * after create(), "Punten" after reset().
 */
#include "case_name.h"
#include "game_fixture.h"

#include <vector>

namespace brammelot::testing {
namespace {

// The starting numbers, written out by hand rather than taken from the code.
const char* const kStart[7] = {"2231541", "3421231", "1124523", "2435214", "1234543", "2341122", "2352114"};

void expectStartingField(const MemoryGrid& field)
{
    EXPECT_EQ(field.cell(0, 0), "");
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(field.cell(i, 0), std::string(1, static_cast<char>('A' + i - 1)));
        EXPECT_EQ(field.cell(0, i), std::to_string(i));
    }
    int sum = 0;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const bool inner = c >= 2 && c <= 8 && r >= 2 && r <= 8;
            // kStart is indexed by row first and begins at B2, so C3 is kStart[1][1], a 4.
            const std::string want = inner ? std::string(1, kStart[r - 2][c - 2]) : "";
            EXPECT_EQ(field.cell(c, r), want) << "square " << c << "," << r;
            if (inner)
                sum += kStart[r - 2][c - 2] - '0';
        }
    }
    // This sums the table, not the field, and so guards kStart itself against a typing slip.
    EXPECT_EQ(sum, 128);
}

void expectEmptyLog(const MemoryGrid& log, const std::string& pointsHeader)
{
    EXPECT_EQ(log.cell(0, 0), "Zet");
    EXPECT_EQ(log.cell(1, 0), "Van");
    EXPECT_EQ(log.cell(2, 0), "Naar");
    EXPECT_EQ(log.cell(3, 0), pointsHeader);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(log.cell(0, r), std::to_string(r));
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(log.cell(c, r), "") << "log cell " << c << "," << r;
    }
}

TEST(Setup, CreateWritesHeadersStartingPositionAndFirstLog)
{
    GameBoard b;
    expectStartingField(b.field);
    expectEmptyLog(b.log, "Ptn");
    EXPECT_EQ(b.score(), "0");
    EXPECT_EQ(b.game.MoveNumber, 1);
    EXPECT_FALSE(b.game.StonePicked);
    EXPECT_EQ(b.game.FromCol, 0);
    EXPECT_EQ(b.game.FromRow, 0);
    EXPECT_EQ(b.game.JumpLength, 0);
}

// Records every write, to hold the set-up to its order.
class RecordingGrid final : public TextGrid {
public:
    explicit RecordingGrid(char name) : name_(name) {}
    std::string cell(int col, int row) const override { return grid_.cell(col, row); }
    void setCell(int col, int row, const std::string& text) override
    {
        // Nothing is recorded until writes is set. Entries have no separators: the log's cell in
        // column 0, row 10 gives "L010=10".
        if (writes)
            writes->push_back(std::string(1, name_) + std::to_string(col) + std::to_string(row) + "=" + text);
        grid_.setCell(col, row, text);
    }
    std::vector<std::string>* writes = nullptr;

private:
    char name_;
    // Sized for both uses: the field needs columns 0 to 9, the log rows 0 to 10.
    MemoryGrid grid_{10, 11};
};

std::vector<std::string> expectedSetUpWrites(const std::string& pointsHeader)
{
    std::vector<std::string> w;
    for (int r = 1; r <= 9; ++r)
        w.push_back("F0" + std::to_string(r) + "=" + std::to_string(r));
    for (int c = 1; c <= 9; ++c)
        w.push_back("F" + std::to_string(c) + "0=" + std::string(1, static_cast<char>('A' + c - 1)));
    // Stones go column by column: B2, B3 and on to B8, then C2.
    for (int c = 2; c <= 8; ++c)
        for (int r = 2; r <= 8; ++r)
            w.push_back("F" + std::to_string(c) + std::to_string(r) + "=" + std::string(1, kStart[r - 2][c - 2]));
    for (int r = 1; r <= 10; ++r)
        w.push_back("L0" + std::to_string(r) + "=" + std::to_string(r));
    for (const auto& h : {std::string("L00=Zet"), std::string("L10=Van"), std::string("L20=Naar"), "L30=" + pointsHeader})
        w.push_back(h);
    return w;
}

TEST(Setup, WritesHappenInTheFixedOrder)
{
    RecordingGrid field('F');
    RecordingGrid log('L');
    MemoryCaption l1{"Van"}, l2{"0"}, l4, l5;
    Game game{{field, log, l1, l2, l4, l5}};
    std::vector<std::string> writes;
    // Both grids share one list, so the order between field and log writes is checked too.
    field.writes = log.writes = &writes;

    game.create();
    EXPECT_EQ(writes, expectedSetUpWrites("Ptn"));

    writes.clear();
    game.reset();
    std::vector<std::string> want;
    // Each corner is cleared twice, A1 for instance as {1, i} and as {i, 1}, so 36 writes cover 32
    // squares. The inner squares need no clearing because the set-up overwrites them.
    for (int i = 1; i <= 9; ++i)
        for (const auto& [c, r] : {std::pair{1, i}, {9, i}, {i, 1}, {i, 9}})
            want.push_back("F" + std::to_string(c) + std::to_string(r) + "=");
    // The log's headers are wiped too, 44 cells in all, before the set-up writes them again.
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r <= 10; ++r)
            want.push_back("L" + std::to_string(c) + std::to_string(r) + "=");
    const auto setUp = expectedSetUpWrites("Punten");
    want.insert(want.end(), setUp.begin(), setUp.end());
    EXPECT_EQ(writes, want);
}

// Each case plays some selections, then presses Reset once or twice.
struct ResetCase {
    const char* name;
    std::vector<std::string> selections;
    int resets;
};

// gtest registers these as Cases/Reset, so the plain TESTs named Reset below form a separate
// suite.
class Reset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(Reset, RestoresTheStartingGame)
{
    GameBoard b;
    for (const auto& s : GetParam().selections)
        b.select(s);
    // The caption texts live outside the game, so this copy would not preserve them; they are
    // saved as strings of their own.
    const auto before = b.game;
    const std::string pickedBefore = b.pickedCaption.caption();
    const std::string toBefore = b.toCaption.caption();
    const std::string fromBefore = b.fromCaption.caption();
    for (int i = 0; i < GetParam().resets; ++i)
        b.game.reset();

    expectStartingField(b.field);
    expectEmptyLog(b.log, "Punten");
    EXPECT_EQ(b.score(), "0");
    EXPECT_EQ(b.game.MoveNumber, 1);
    EXPECT_FALSE(b.game.StonePicked);
    // Reset leaves the last pick and the pick labels as they were.
    EXPECT_EQ(b.game.FromCol, before.FromCol);
    EXPECT_EQ(b.game.FromRow, before.FromRow);
    EXPECT_EQ(b.game.JumpLength, before.JumpLength);
    EXPECT_EQ(b.fromCaption.caption(), fromBefore);
    EXPECT_EQ(b.pickedCaption.caption(), pickedBefore);
    EXPECT_EQ(b.toCaption.caption(), toBefore);
}

// Selections alternate between pick and target, so an odd count, as in MidPick, leaves a stone
// picked at the reset.
INSTANTIATE_TEST_SUITE_P(Cases, Reset, ::testing::Values(
    ResetCase{"AtStart", {}, 1},
    ResetCase{"Twice", {"E7", "C9"}, 2},
    ResetCase{"MidPick", {"E7", "C9", "E3"}, 1},
    ResetCase{"AfterGameOver", kTenMoveGame, 1},
    ResetCase{"AfterGameOverTwice", kTenMoveGame, 2}),
    CaseName{});

TEST(Reset, MidPickTheNextSelectionIsANewPick)
{
    GameBoard b;
    b.select("E7");
    // Drops the pending pick but leaves both labels, so E7 stays on show with no stone picked.
    b.game.reset();
    EXPECT_EQ(b.pickedCaption.caption(), "E7");
    EXPECT_EQ(b.toCaption.caption(), "naar");
    b.select("A1"); // empty: nothing at all
    EXPECT_EQ(b.pickedCaption.caption(), "E7");
    EXPECT_FALSE(b.game.StonePicked);
    b.select("E3"); // a pick, not a target
    EXPECT_TRUE(b.game.StonePicked);
    EXPECT_EQ(b.pickedCaption.caption(), "E3");
    EXPECT_EQ(b.game.FromCol, 5);
    EXPECT_EQ(b.game.FromRow, 3);
}

TEST(Reset, AfterGameOverTheNextMoveGoesToRowOne)
{
    GameBoard b;
    for (const auto& s : kTenMoveGame)
        b.select(s);
    // At 11 all ten log rows are used; reset() must bring the count back to 1 for the next move to
    // land in row 1.
    ASSERT_EQ(b.game.MoveNumber, 11);
    b.game.reset();
    b.move("E7", "C9");
    EXPECT_EQ(readMove(b.log, 1), (LoggedMove{"E7", "C9", "5"}));
    EXPECT_EQ(b.game.MoveNumber, 2);
}

} // namespace
} // namespace brammelot::testing
