/*
 * Drives the form's handlers on in-memory grids and captions, checking the spoken words, the names
 * for assistive technology and the saved file. Each test gets a fresh form on which FormCreate has
 * run, then plays by square names. The expected points follow from the fixed starting position, so
 * changing that table changes these numbers.
 */
#include "form_handlers.h"

#include "game_fixture.h"
#include "memory_grid.h"
#include "result_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using brammelot::FormHandlers;
using brammelot::MemoryCaption;
using brammelot::MemoryGrid;
using brammelot::testing::square;
namespace fs = std::filesystem;

// The form's controls in memory, captioned as designed.
struct Form : ::testing::Test {
    MemoryGrid field{10, 10};
    MemoryGrid log{4, 11};
    MemoryCaption label1{"Van"}, label2{"0"}, label3{"Punten:"}, label4, label5;
    // Declared after the grids and captions because it keeps references to them; members are built
    // in this order and destroyed in reverse.
    FormHandlers handlers{{field, log, label1, label2, label3, label4, label5}};

    // Sets MoveNumber to 1 and fills the grids; a selection before this would fail the game's
    // assertion.
    Form() { handlers.FormCreate(); }
    std::string select(const std::string& name)
    {
        return handlers.StringGrid1SelectCell(square(name).col, square(name).row);
    }
};

TEST_F(Form, EachSelectionIsToldAsThePlayerSeesIt)
{
    // A1 lies in the empty ring, so there is no stone to pick and nothing to tell.
    EXPECT_EQ(select("A1"), "");
    EXPECT_EQ(select("E7"), "E7 opgepakt, een 1");
    EXPECT_EQ(handlers.pickedName(), "Gekozen steen: E7");
    EXPECT_EQ(handlers.status(), "Punten: 0, Van E7 naar");
    // D9 is one column and two rows from E7, on no straight or diagonal line, so the jump is
    // refused and the pick ends.
    EXPECT_EQ(select("D9"), "D9, leeg. Geen zet, E7 losgelaten");
    EXPECT_EQ(select("E7"), "E7 opgepakt, een 1");
    // E6 holds a 4, so it cannot be a landing square. The selection only drops E7 and does not
    // pick E6 instead.
    EXPECT_EQ(select("E6"), "E6, 4. Geen zet, E7 losgelaten");
    select("E7");
    // The 1 on E7 jumps one square diagonally, over the 5 on D8, and lands on C9 for 5 points.
    EXPECT_EQ(select("C9"), "E7 naar C9, 5 punten, stand 5");
    EXPECT_EQ(handlers.scoreName(), "Punten: 5");
    EXPECT_EQ(handlers.pickedName(), "Gekozen steen: geen");
    select("E3");
    // The 1 on E3 jumps the 1 on E2. One point takes the singular word, and the total becomes 5 +
    // 1 = 6.
    EXPECT_EQ(select("E1"), "E3 naar E1, 1 punt, stand 6");
    EXPECT_EQ(handlers.Button1Click(), "nieuw spel");
    EXPECT_EQ(handlers.scoreName(), "Punten: 0");
    EXPECT_EQ(handlers.game().MoveNumber, 1);
}

TEST_F(Form, TheTenthMoveEndsTheGameAndNothingIsToldAfter)
{
    const auto& moves = brammelot::testing::kTenMoveGame;
    std::string told;
    // Picks and targets alternate in the list, so after the loop the words of the last target
    // remain.
    for (const std::string& name : moves)
        told = select(name);
    EXPECT_TRUE(handlers.game().isOver());
    const std::string score = label2.caption();
    // The plural is certain here: a jump earns at least one point, so ten moves score at least 10.
    EXPECT_TRUE(told.ends_with(", stand " + score + ". Spel afgelopen, " + score + " punten")) << told;
    EXPECT_EQ(handlers.status(), "Punten: " + score + ", spel afgelopen");
    // With the game over, select() returns before it looks at the square, so no pick follows.
    EXPECT_EQ(select("B2"), "");
}

TEST_F(Form, SquaresAreNamedByPlaceAndStone)
{
    EXPECT_EQ(brammelot::accessibleCellName(field, {2, 2}, "leeg"), "B2, 2");
    EXPECT_EQ(brammelot::accessibleCellName(field, {2, 1}, "leeg"), "B1, leeg");
    // Row 0 is a header, so the cell answers its own text even though an empty word is given.
    EXPECT_EQ(brammelot::accessibleCellName(field, {3, 0}, "leeg"), "C");
    // The move log is a table: its cells are their texts.
    EXPECT_EQ(brammelot::accessibleCellName(log, {3, 0}, ""), "Ptn");
    // No move has been made yet, and without an empty word a blank log cell stays blank.
    EXPECT_EQ(brammelot::accessibleCellName(log, {1, 1}, ""), "");
}

TEST_F(Form, SaveWritesTheLogUnderTheScoreOrThrowsThePlayersMessage)
{
    // The random suffix keeps test runs that share a temporary directory out of each other's
    // folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("form-save-" + std::to_string(std::random_device{}()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    select("E7");
    select("C9");
    // The trailing slash is needed, as the file name is joined directly to the save path.
    const std::string path = folder.string() + "/";
    const std::string name = handlers.Button2Click(path);
    EXPECT_EQ(name, path + "bm5.txt");
    // Binary mode keeps "\r\n" as two bytes on Windows too; text mode would shorten the counts
    // below.
    std::ifstream in(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.substr(0, 10), "E7 C9 5 \r\n");
    // The one move takes 10 bytes; the other 45 fit nine empty rows of three spaces and a line
    // end, 5 bytes each.
    EXPECT_EQ(bytes.size(), 55U);

    // Nothing creates this subfolder, so opening the file must fail, and the message has to carry
    // the full path.
    const std::string missing = folder.string() + "/missing/";
    try {
        static_cast<void>(handlers.Button2Click(missing));
        ADD_FAILURE() << "a save into a missing folder succeeded";
    } catch (const brammelot::ResultFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + missing + "bm5.txt");
    }
    fs::remove_all(folder);
}

} // namespace
