// Practice on the offscreen platform: a deck from a game with three mistakes,
// tries judged by proof, hints in steps, the deck kept across a restart.
#include "accessibility.h"
#include "exhaustive.h"
#include "field_panel.h"
#include "game_status.h"
#include "names.h"
#include "practice_panel.h"
#include "solver.h"
#include "string_grid.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace brammelot;
using namespace brammelot::coach;

namespace {

struct Reviewed {
    GameRecord game;
    solve::GameReview review;
};

BoardJump mostPoints(const Board& board)
{
    JumpList jumps;
    board.legalJumps(jumps);
    return *std::max_element(jumps.begin(), jumps.end(),
                             [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; });
}

int lossOf(const Board& board, int left, const BoardJump& jump)
{
    Board after = board;
    after.play(jump);
    return solve::exhaustiveBest(board, left) - jump.points - (left > 1 ? solve::exhaustiveBest(after, left - 1) : 0);
}

// Ten moves from the start: seven taking the most points, whose figures the
// review has not proven, then at each of the last three a move proven, by
// trying every line, to lose points.
Reviewed gameWithThreeMistakes()
{
    Reviewed r;
    Board board = Board::starting();
    for (int k = 0; k < kMovesPerGame; ++k) {
        const int left = kMovesPerGame - k;
        solve::ReviewedMove move;
        if (k < 7) {
            move = {mostPoints(board), {0, 1000}, {0, 1000}, {}};
        } else {
            JumpList jumps;
            board.legalJumps(jumps);
            const auto losing = std::find_if(jumps.begin(), jumps.end(),
                                             [&](const BoardJump& j) { return lossOf(board, left, j) > 0; });
            if (losing == jumps.end())
                qFatal("no move loses points at move %d", k + 1);
            solve::SolveSettings settings;
            settings.moves = left;
            settings.threads = 2;
            const solve::Answer best = solve::solve(board, settings);
            const int after = best.line.score - losing->points - lossOf(board, left, *losing);
            move = {*losing, {best.line.score, best.line.score}, {after, after}, best.line};
        }
        r.game.played.push_back(move.played);
        r.review.moves.push_back(move);
        r.review.score += move.played.points;
        board.play(move.played);
    }
    r.review.finished = true;
    return r;
}

// A square selected through its press action, as a screen reader's user does.
void press(PracticePanel& panel, int square)
{
    StringGrid& grid = panel.field().grid();
    const Square s = squareAt(square);
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&grid)->child(s.row * grid.colCount() + s.col);
    QVERIFY(cell != nullptr && cell->actionInterface() != nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A square clicked.
void click(PracticePanel& panel, int square)
{
    StringGrid& grid = panel.field().grid();
    const Square s = squareAt(square);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(s.col, s.row).center());
}

void settle(PracticePanel& panel)
{
    if (!QTest::qWaitFor([&] { return !panel.judging(); }, 60000))
        qFatal("a judgement did not settle");
}

} // namespace

class PracticePanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void deckFromMistakesTriesHintsAndRestart();
    void tryAgainFromAReviewRow();

private:
    QTemporaryDir dir_;
};

void PracticePanelTest::initTestCase()
{
    installAccessibility();
    QVERIFY(dir_.isValid());
}

void PracticePanelTest::deckFromMistakesTriesHintsAndRestart()
{
    const Reviewed mistakes = gameWithThreeMistakes();
    QSettings settings(dir_.filePath(QStringLiteral("deck.ini")), QSettings::IniFormat);
    {
        PracticePanel panel(settings);
        panel.threads = 2;
        panel.show();
        QCOMPARE(panel.addGame(mistakes.game, mistakes.review), 3);
        QVERIFY(panel.startDeck());
        QCOMPARE(panel.deckPosition(), std::optional<std::size_t>(0));
        const analysis::PracticePosition first = panel.deck().positions()[0];
        QCOMPARE(panel.prompt().text().toStdString(), analysis::promptText(first));
        QCOMPARE(panel.status().announcement(), panel.prompt().text());

        // A wrong try, through the squares' press action: the move played there.
        const BoardJump wrong = mistakes.game.played[7];
        const int loss = first.lost;
        press(panel, wrong.from);
        press(panel, wrong.to);
        QVERIFY(panel.judging());
        settle(panel);
        const QString wrongText = QString::fromStdString(analysis::jumpName(wrong) + " loses " + std::to_string(loss))
                                  + ". Try again.";
        QCOMPARE(panel.verdict().text(), wrongText);
        QCOMPARE(panel.status().announcement(), wrongText);
        QCOMPARE(panel.deck().positions()[0].wrongTries, 1);
        QCOMPARE(panel.moves().size(), std::size_t{7}); // the position again

        // A right try, with the mouse: the best line's first move.
        const BoardJump right = analysis::setUp(first)->bestLine.front();
        click(panel, right.from);
        click(panel, right.to);
        settle(panel);
        const QString rightText = QString::fromStdString(analysis::jumpName(right) + " keeps the best: "
                                                         + std::to_string(first.best))
                                  + ". Solved.";
        QCOMPARE(panel.verdict().text(), rightText);
        QCOMPARE(panel.status().announcement(), rightText);
        QVERIFY(panel.deck().positions()[0].solved);
        QCOMPARE(panel.deck().solvedAtFirstTry(), 0);

        // The hint in steps: which stone, where it lands, the best line.
        panel.nextPosition();
        QCOMPARE(panel.deckPosition(), std::optional<std::size_t>(1));
        const auto setup = analysis::setUp(panel.deck().positions()[1]);
        QStringList steps;
        for (int step = 1; step <= analysis::kHintSteps; ++step) {
            panel.showHint();
            steps << QString::fromStdString(analysis::hintText(*setup, step));
            QCOMPARE(panel.hint().text(), steps.join(QStringLiteral("\n")));
            QCOMPARE(panel.status().announcement(), steps.back());
        }
        QVERIFY(steps[0].startsWith(QStringLiteral("Move the ")));
        QVERIFY(!steps[0].contains(QString::fromStdString(analysis::squareName(setup->bestLine.front().to))));
    }

    // After a restart: the two positions not solved, the hints shown kept.
    PracticePanel again(settings);
    again.threads = 2;
    QCOMPARE(again.deck().positions().size(), std::size_t{2});
    QCOMPARE(again.deck().positions()[0].hints, analysis::kHintSteps);
    QCOMPARE(again.deck().solvedAtFirstTry(), 0);
    QVERIFY(again.startDeck());
    QCOMPARE(again.prompt().text().toStdString(), analysis::promptText(again.deck().positions()[0]));

    // Solved at the first try, no hint: counted, and kept.
    again.nextPosition();
    QCOMPARE(again.deckPosition(), std::optional<std::size_t>(1));
    const analysis::PracticePosition last = again.deck().positions()[1];
    const BoardJump right = analysis::setUp(last)->bestLine.front();
    press(again, right.from);
    press(again, right.to);
    settle(again);
    QVERIFY(again.deck().positions()[1].solved);
    QCOMPARE(again.deck().solvedAtFirstTry(), 1);
    QCOMPARE(analysis::PracticeDeck::fromText(settings.value(QStringLiteral("practice/deck")).toString().toStdString())
                 .solvedAtFirstTry(),
             1);
}

// Trying again from a review's row: the position before the move, every move
// judged as it is made and Back taking one back.
void PracticePanelTest::tryAgainFromAReviewRow()
{
    const Reviewed mistakes = gameWithThreeMistakes();
    QSettings settings(dir_.filePath(QStringLiteral("again.ini")), QSettings::IniFormat);
    PracticePanel panel(settings);
    panel.threads = 2;
    panel.tryFrom(mistakes.game, 8, mistakes.review);
    QCOMPARE(panel.moves().size(), std::size_t{8});
    Board board = Board::starting();
    for (std::size_t k = 0; k < 8; ++k)
        board.play(mistakes.game.played[k]);
    const BoardJump played = mistakes.game.played[8];
    press(panel, played.from);
    press(panel, played.to);
    settle(panel);
    // The review proved this row: answered from it, the same figure.
    const QString text = QString::fromStdString(analysis::jumpName(played) + " loses "
                                                + std::to_string(mistakes.review.moves[8].lost().low));
    QCOMPARE(panel.verdict().text(), text);
    QCOMPARE(panel.status().announcement(), text);
    QCOMPARE(panel.moves().size(), std::size_t{9});
    panel.back();
    QCOMPARE(panel.moves().size(), std::size_t{8});
    panel.back(); // never past the row set up
    QCOMPARE(panel.moves().size(), std::size_t{8});
    Board shown = Board::starting();
    for (const BoardJump& jump : panel.moves())
        shown.play(jump);
    QVERIFY(shown == board);

    // The new game, the game's eight moves then the player's own, saved as
    // the game saves and opened as any result file is for its review.
    const BoardJump mine = mostPoints(board);
    press(panel, mine.from);
    press(panel, mine.to);
    settle(panel);
    const auto path = panel.saveGame(dir_.path());
    QVERIFY(path);
    int score = mine.points;
    for (std::size_t k = 0; k < 8; ++k)
        score += mistakes.game.played[k].points;
    QCOMPARE(QFileInfo(*path).fileName(), QStringLiteral("bm%1.txt").arg(score));
    QCOMPARE(panel.status().announcement(), QStringLiteral("Saved as %1").arg(*path));
    const auto opened = coach::openGame(path->toStdString());
    QVERIFY(std::holds_alternative<GameRecord>(opened));
    const GameRecord& record = std::get<GameRecord>(opened);
    QVERIFY(!record.nameWarning);
    QVERIFY(record.played == panel.moves());
    QVERIFY(record.played.back() == mine);
    // A folder that cannot take it: nothing saved, and the game's own reason said.
    QVERIFY(!panel.saveGame(dir_.filePath(QStringLiteral("no/such/folder"))));
    QVERIFY(panel.status().announcement().startsWith(QStringLiteral("Cannot create file ")));
}

QTEST_MAIN(PracticePanelTest)
#include "practice_panel_test.moc"
