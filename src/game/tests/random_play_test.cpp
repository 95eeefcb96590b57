/*
 * Plays many games from fixed seeds and checks the state of the board as they go. One test sends
 * arbitrary selections and resets, the other lists the legal jumps and picks one at random; both
 * hand the board to expectInvariants, which ties the field, the score, the log and MoveNumber
 * together.
 */
#include "game_fixture.h"
#include "jump.h"
#include "number_text.h"

#include <random>

namespace brammelot::testing {
namespace {

// What must hold after every selection, whatever the player does.
void expectInvariants(const GameBoard& b)
{
    // MoveNumber names the move to be made next, so it starts at 1 and stands at 11 after ten
    // moves.
    const int moves = b.game.MoveNumber - 1;
    ASSERT_GE(b.game.MoveNumber, 1);
    ASSERT_LE(b.game.MoveNumber, 11);

    int onField = 0;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const std::string s = b.field.cell(c, r);
            ASSERT_TRUE(s.empty() || (s.size() == 1 && s[0] >= '1' && s[0] <= '5')) << s;
            if (!s.empty())
                onField += s[0] - '0';
        }
    }
    for (int i = 1; i <= 9; ++i) {
        ASSERT_EQ(b.field.cell(i, 0), std::string(1, static_cast<char>('A' + i - 1)));
        ASSERT_EQ(b.field.cell(0, i), std::to_string(i));
    }
    ASSERT_EQ(b.field.cell(0, 0), "");

    const int score = numberValue(b.score());
    // A jump takes stones off the field and adds their numbers to the score, so the sum stays at
    // the starting 128: after E7-C9 over a 5 it is 123 + 5.
    ASSERT_EQ(onField + score, 128);

    int logged = 0;
    for (int r = 1; r <= 10; ++r) {
        const LoggedMove m = readMove(b.log, r);
        if (r <= moves) {
            ASSERT_EQ(m.from.size(), 2u);
            ASSERT_EQ(m.to.size(), 2u);
            logged += numberValue(m.points);
        } else {
            // A stone picked but not yet put down must leave its row blank.
            ASSERT_EQ(m, LoggedMove{}) << "row " << r;
        }
    }
    ASSERT_EQ(logged, score);
}

// Random streams of selections with occasional resets, under fixed seeds.
TEST(RandomPlay, InvariantsHoldAfterEverySelection)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> square(1, 9);
        std::uniform_int_distribution<int> percent(0, 99);
        GameBoard b;
        for (int step = 0; step < 200; ++step) {
            // About one step in a hundred is a reset, so roughly two in 200 steps.
            if (percent(rng) == 0)
                b.game.reset();
            else
                b.game.select(square(rng), square(rng));
            expectInvariants(b);
            // An ASSERT in expectInvariants returns only from that function, so the loop has to
            // ask.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Picking only stones and then only legal targets always finishes a game or
// gets stuck with no legal jump left.
TEST(RandomPlay, LegalMovesAlwaysAdvanceTheGame)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        GameBoard b;
        while (!b.game.isOver()) {
            std::vector<std::pair<Square, Square>> jumps;
            for (int c = 1; c <= 9; ++c) {
                for (int r = 1; r <= 9; ++r) {
                    const std::string s = b.field.cell(c, r);
                    if (s.empty())
                        continue;
                    forEachLegalJump({c, r}, s[0] - '0',
                                     [&](Square q) { return !b.field.cell(q.col, q.row).empty(); },
                                     [&](Square t, Direction) { jumps.push_back({{c, r}, t}); });
                }
            }
            if (jumps.empty())
                break;
            const auto [from, to] = jumps[std::uniform_int_distribution<std::size_t>(0, jumps.size() - 1)(rng)];
            const int before = b.game.MoveNumber;
            // The first selection picks the stone and the second puts it down, so the pair counts
            // as one move.
            b.game.select(from.col, from.row);
            b.game.select(to.col, to.row);
            ASSERT_EQ(b.game.MoveNumber, before + 1) << "seed " << seed;
            expectInvariants(b);
        }
    }
}

} // namespace
} // namespace brammelot::testing
