// The coach's window on the offscreen platform: its figures against trying
// every line of short games, the field against the game's own drawing, and a
// review ended by Cancel, by another file and by closing the window.
#include "accessibility.h"
#include "best_line_panel.h"
#include "coach_window.h"
#include "exhaustive.h"
#include "field_panel.h"
#include "game_status.h"
#include "figures.h"
#include "names.h"
#include "random_field.h"
#include "review_fixtures.h"
#include "review_report.h"
#include "review_table.h"
#include "memory_game.h"
#include "played_game.h"
#include "result_file.h"
#include "string_grid.h"
#include "tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <set>

using namespace brammelot;
using namespace brammelot::coach;
using brammelot::solve::exhaustiveBest;

namespace {

constexpr int kShortGame = 4;

// Random legal jumps from the start, `count` of them.
std::vector<BoardJump> randomJumps(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    return testing::randomGame(Board::starting(), count, rng);
}

// What a cell reads until the review has said something.
const QString kOpen = QString::fromUtf8(analysis::kOpen.data(), static_cast<qsizetype>(analysis::kOpen.size()));

// The move that scores least first: a game that surely loses points at once.
std::vector<BoardJump> poorStart(int count)
{
    Board board = Board::starting();
    JumpList jumps;
    board.legalJumps(jumps);
    const BoardJump worst = *std::min_element(jumps.begin(), jumps.end(),
                                              [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; });
    std::vector<BoardJump> played{worst};
    board.play(worst);
    for (int i = 1; i < count; ++i) {
        board.legalJumps(jumps);
        played.push_back(jumps.jumps[0]);
        board.play(played.back());
    }
    return played;
}

QString cellText(const QTableWidget& table, int row, int col)
{
    return table.item(row, col) ? table.item(row, col)->text() : QString();
}

// A ten-move game saved by the game's own writer, as the player's Save does.
QString savedTenMoveGame(const QString& folder, unsigned seed)
{
    MemoryGame game;
    std::mt19937 rng(seed);
    for (int made = 0; made < kMovesPerGame;) {
        const Square from{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        const Square to{static_cast<int>(rng() % 9) + 1, static_cast<int>(rng() % 9) + 1};
        if (game.play(from, to))
            ++made;
    }
    return QString::fromStdString(saveMoveLog(game.log, folder.toStdString() + "/", game.score()));
}

// The game's own field, the same moves played on it by its handler.
FieldTexts gameTexts(const std::vector<BoardJump>& moves)
{
    TForm1 form;
    bool can = true;
    for (const BoardJump& jump : moves) {
        for (const int square : {int{jump.from}, int{jump.to}}) {
            const Square s = squareAt(square);
            form.StringGrid1SelectCell(nullptr, s.col, s.row, can);
        }
    }
    FieldTexts texts;
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col)
            texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = form.StringGrid1->cell(col, row);
    }
    return texts;
}

QString accessibleName(StringGrid& grid, int col, int row)
{
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&grid);
    return field->child(row * grid.colCount() + col)->text(QAccessible::Name);
}

// The cell's pixels inside `rect`, as a picture of its own.
QImage cellPicture(const QImage& image, const QRect& rect)
{
    return image.copy(rect).convertToFormat(QImage::Format_RGB32);
}

// Where a cell's drawing holds anything but its background: the digit's ink,
// one pixel of margin round it.
QRect inkOf(const QImage& cell)
{
    const QRgb back = cell.pixel(cell.width() / 2, 1);
    QRect ink;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixel(x, y) != back)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.isNull() ? ink : ink.adjusted(-1, -1, 1, 1) & cell.rect();
}

} // namespace

class CoachWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void figuresAgreeWithTryingEveryLine_data();
    void figuresAgreeWithTryingEveryLine();
    void fieldIsTheGamesWithTheMovesMarked();
    void marksLeaveEveryDigitLegible();
    void cursorOnlyWithFocusAndNeverOverAMark();
    void fieldGrowsWithTheWindow();
    void bestLineStepsThroughReplayedPositions();
    void tabWalksThePanesInReadingOrder();
    void tableChangesOnlyTheCellsThatChanged();
    void rowIsHeardWithItsColumnsMeaning_data();
    void rowIsHeardWithItsColumnsMeaning();
    void bestLineChangesInPlace();
    void cancelEndsTheReviewWithRanges();
    void resumeGoesOnFromWhatWasFound();
    void copiesAreTheCommandLines();
    void secondFileReplacesTheFirstMidReview();
    void closeMidReviewEndsTheSearch();
    void fileThatIsNoGameIsRefusedWithTheCheckersReason();
    void filesComeFromDropAndTheRecentList();
    void misnamedGameIsReviewedWithAWarning();
    void lineFoundBetterIsNotSwappedUnderThePlayer();
    void rowsShadedByPointsLostAndFilteredToMistakes();
    void endOfTheReviewIsAnnouncedOnce();

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CoachWindow> reviewed(const GameRecord& game);
};

void CoachWindowTest::initTestCase()
{
    installAccessibility();
    QVERIFY(dir_.isValid());
    settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("coach.ini")), QSettings::IniFormat);
}

// A window that has reviewed `game` to the end.
std::unique_ptr<CoachWindow> CoachWindowTest::reviewed(const GameRecord& game)
{
    auto window = std::make_unique<CoachWindow>(*settings_);
    window->setSearchThreads(2);
    window->openGame(game, QStringLiteral("short game"));
    if (!QTest::qWaitFor([&] { return !window->reviewRunning(); }, 60000))
        qFatal("the review of a short game did not end");
    return window;
}

void CoachWindowTest::figuresAgreeWithTryingEveryLine_data()
{
    QTest::addColumn<std::vector<BoardJump>>("played");
    QTest::newRow("finished, poor start") << poorStart(kShortGame);
    QTest::newRow("finished, random") << randomJumps(5, kShortGame);
    QTest::newRow("two of four played") << randomJumps(11, 2);
    QTest::newRow("none played") << std::vector<BoardJump>{};
}

void CoachWindowTest::figuresAgreeWithTryingEveryLine()
{
    QFETCH(std::vector<BoardJump>, played);
    const GameRecord game{Board::starting(), played, kShortGame};
    const auto window = reviewed(game);
    const QTableWidget& table = window->table();

    QStringList headers;
    for (int col = 0; col < table.columnCount(); ++col)
        headers << table.horizontalHeaderItem(col)->text();
    QCOMPARE(headers, (QStringList{"move", "played", "points", "best before", "lost", "better move"}));
    QCOMPARE(table.rowCount(), static_cast<int>(played.size()));

    Board board = Board::starting();
    int score = 0;
    int totalLost = 0;
    int movesThatLost = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const int row = static_cast<int>(i);
        const int left = kShortGame - row;
        const int before = exhaustiveBest(board, left);
        Board after = board;
        after.play(played[i]);
        const int lost = before - played[i].points - exhaustiveBest(after, left - 1);
        totalLost += lost;
        movesThatLost += lost > 0 ? 1 : 0;
        // The best line from here, as shown: played by the game, it scores the best total.
        window->selectMove(static_cast<int>(i));
        int lineScore = 0;
        for (const BoardJump& jump : window->shownLine())
            lineScore += jump.points;
        QCOMPARE(lineScore, before);
        QCOMPARE(cellText(table, row, 0), (lost > 0 ? QStringLiteral("▼ ") : QString()) + QString::number(row + 1));
        QCOMPARE(cellText(table, row, 1), QString::fromStdString(analysis::jumpName(played[i])));
        QCOMPARE(cellText(table, row, 2), QString::number(played[i].points));
        QCOMPARE(cellText(table, row, 3), QString::number(before));
        QCOMPARE(cellText(table, row, 4), QString::number(lost));
        QCOMPARE(table.item(row, 1)->font().bold(), lost > 0);
        // A better move is named exactly where points were lost, and it keeps them.
        const QString better = cellText(table, row, 5);
        QCOMPARE(better.isEmpty(), lost == 0);
        if (lost > 0) {
            const auto move = window->review().moves[i].betterMove();
            QVERIFY(move.has_value());
            QCOMPARE(better, QStringLiteral("%1 for %2 point%3")
                                 .arg(QString::fromStdString(analysis::jumpName(*move)))
                                 .arg(move->points)
                                 .arg(move->points == 1 ? "" : "s"));
            Board instead = board;
            instead.play(*move);
            QCOMPARE(move->points + exhaustiveBest(instead, left - 1), before);
        }
        board = after;
        score += played[i].points;
    }

    const int optimum = exhaustiveBest(Board::starting(), kShortGame);
    const int toCome = exhaustiveBest(board, kShortGame - static_cast<int>(played.size()));
    QCOMPARE(totalLost, optimum - score - toCome);
    const QString summary = window->summary().text();
    QVERIFY2(summary.contains(QStringLiteral("score: %1\n").arg(score)), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("best game: %1\n").arg(optimum)), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("share of the best game: %1\n")
                                  .arg(QString::fromStdString(analysis::shareText(score, {optimum, optimum})))),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("lost: %1\n").arg(totalLost)), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("moves that lost points: %1\n").arg(movesThatLost)), qPrintable(summary));
    QVERIFY2(summary.endsWith(QStringLiteral("review: proven")), qPrintable(summary));
    const bool finished = static_cast<int>(played.size()) == kShortGame;
    QCOMPARE(summary.contains(QStringLiteral("best way to finish: ")), !finished);
    if (!finished)
        QVERIFY2(summary.contains(QStringLiteral("(%1 more points)").arg(toCome)), qPrintable(summary));
}

// Every move's position holds the game's own texts after the same moves,
// and each square is named as the game names it, with the marks on it in words.
void CoachWindowTest::fieldIsTheGamesWithTheMovesMarked()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    StringGrid& grid = window->field().grid();
    bool sawBetter = false;
    for (int move = 0; move <= kShortGame; ++move) {
        window->selectMove(move);
        QCOMPARE(window->selectedMove(), move);
        const FieldTexts texts = gameTexts({played.begin(), played.begin() + move});
        QVERIFY(window->field().texts() == texts);
        const FieldMarks& marks = window->field().marks();
        QCOMPARE(marks.meaning, MarkMeaning::game);
        // The words each square's name should carry.
        std::map<int, QStringList> words;
        const auto expect = [&](const MarkedJump& jump, const char* from, const char* over, const char* to) {
            words[jump.from] << QString::fromLatin1(from);
            for (const int square : jump.jumped)
                words[square] << QString::fromLatin1(over);
            words[jump.to] << QString::fromLatin1(to);
        };
        if (move < kShortGame) {
            const BoardJump& jump = played[static_cast<std::size_t>(move)];
            QVERIFY(marks.played.has_value());
            QCOMPARE(marks.played->from, int{jump.from});
            QCOMPARE(marks.played->to, int{jump.to});
            QCOMPARE(static_cast<int>(marks.played->jumped.size()),
                     window->game()->positionBefore(static_cast<std::size_t>(move)).stone(jump.from));
            expect(*marks.played, "played from", "jumped", "played to");
            QCOMPARE(marks.better.has_value(), window->review().moves[static_cast<std::size_t>(move)].lost().low > 0);
            if (marks.better) {
                sawBetter = true;
                expect(*marks.better, "better from", "better jumps", "better to");
            }
        } else {
            QVERIFY(!marks.played && !marks.better);
        }
        for (int row = 1; row < kFieldRows; ++row) {
            for (int col = 1; col < kFieldCols; ++col) {
                const std::string& stone = texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                const QString place = QString::fromStdString(texts[0][static_cast<std::size_t>(col)]
                                                             + texts[static_cast<std::size_t>(row)][0]);
                QStringList name{place, stone.empty() ? QStringLiteral("leeg") : QString::fromStdString(stone)};
                name += words[squareIndex({col, row})];
                QCOMPARE(accessibleName(grid, col, row), name.join(QStringLiteral(", ")));
            }
        }
    }
    QVERIFY(sawBetter);
}

// Each marked square's digit is drawn exactly as without the marks, at the
// smallest squares and at large ones, on the game's moves and on the line's
// steps; and every marked square shows its mark.
void CoachWindowTest::marksLeaveEveryDigitLegible()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    FieldPanel field;
    FieldPanel bare;
    int digitsSeen = 0;
    for (const int side : {FieldPanel::kSmallestCell, 61}) {
        field.setCellSize(side);
        bare.setCellSize(side);
        QCOMPARE(field.cellSize(), side);
        for (int move = 0; move < kShortGame; ++move) {
            window->selectMove(move);
            for (int step = 0; step <= static_cast<int>(window->shownLine().size()); ++step) {
                window->selectLineStep(step);
                field.show(window->field().texts(), window->field().marks());
                const FieldMarks& marks = field.marks();
                bare.show(field.texts(), {});
                const QImage marked = field.grid().grab().toImage();
                const QImage plain = bare.grid().grab().toImage();
                QCOMPARE(marked.size(), plain.size());
                std::set<int> squares;
                for (const auto& jump : {marks.played, marks.better}) {
                    if (!jump)
                        continue;
                    squares.insert({jump->from, jump->to});
                    squares.insert(jump->jumped.begin(), jump->jumped.end());
                }
                QVERIFY(!squares.empty() || step == static_cast<int>(window->shownLine().size()));
                for (const int square : squares) {
                    const Square at = squareAt(square);
                    const QRect rect = field.grid().cellRect(at.col, at.row);
                    const QImage with = cellPicture(marked, rect);
                    const QImage without = cellPicture(plain, rect);
                    QVERIFY2(with != without, qPrintable(QStringLiteral("no mark on square %1").arg(square)));
                    const QRect ink = inkOf(without);
                    const bool stone = !field.texts()[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.col)].empty();
                    QCOMPARE(!ink.isNull(), stone);
                    if (!stone)
                        continue;
                    ++digitsSeen;
                    QVERIFY2(with.copy(ink) == without.copy(ink),
                             qPrintable(QStringLiteral("a mark over the digit of square %1 at %2 px, move %3, step %4")
                                            .arg(square).arg(side).arg(move + 1).arg(step)));
                }
            }
        }
    }
    QVERIFY(digitsSeen > 0);
}

// The cursor shows only while the field has the focus, and then leaves every
// pixel of a mark as it was.
void CoachWindowTest::cursorOnlyWithFocusAndNeverOverAMark()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->selectMove(0);
    StringGrid& grid = window->field().grid();
    const MarkedJump jump = *window->field().marks().played;
    FieldPanel bare;
    bare.setCellSize(window->field().cellSize());
    bare.show(window->field().texts(), {});
    const QImage plain = bare.grid().grab().toImage();

    window->table().setFocus();
    QTRY_VERIFY(window->table().hasFocus());
    const QImage unfocusedAtA1 = grid.grab().toImage();
    grid.press({squareAt(jump.from).col, squareAt(jump.from).row});
    window->table().setFocus();
    QTRY_VERIFY(window->table().hasFocus());
    QCOMPARE(grid.col(), squareAt(jump.from).col);
    const QImage unfocused = grid.grab().toImage();
    QCOMPARE(unfocused, unfocusedAtA1);

    for (const int square : std::set<int>{jump.from, jump.to, jump.jumped.front()}) {
        const Square at = squareAt(square);
        grid.setFocus();
        QTRY_VERIFY(grid.hasFocus());
        grid.press({at.col, at.row});
        QCOMPARE(grid.row(), at.row);
        const QImage focused = grid.grab().toImage();
        const QRect rect = grid.cellRect(at.col, at.row);
        QVERIFY2(cellPicture(focused, rect) != cellPicture(unfocused, rect), "no cursor drawn with the focus");
        int markPixels = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (unfocused.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++markPixels;
                QVERIFY2(focused.pixel(x, y) == unfocused.pixel(x, y),
                         qPrintable(QStringLiteral("the cursor covers a mark of square %1 at (%2, %3)").arg(square).arg(x).arg(y)));
            }
        }
        QVERIFY(markPixels > 0);
    }
}

// The field grows with the window and keeps its squares square; the table
// has the rest of the width.
void CoachWindowTest::fieldGrowsWithTheWindow()
{
    CoachWindow window(*settings_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each size, and whether its squares come out larger than the last size's.
    const std::vector<std::pair<QSize, int>> sizes{{QSize(900, 600), 0}, {QSize(1600, 1000), 1}, {QSize(1000, 1000), -1}};
    int last = 0;
    for (const auto& [size, grows] : sizes) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        const StringGrid& grid = window.field().grid();
        if (grows != 0)
            QTRY_VERIFY((grid.defaultColWidth() - last) * grows > 0);
        last = grid.defaultColWidth();
        const auto gridOnWindow = [&] { return QRect(grid.mapTo(&window, QPoint(0, 0)), grid.size()); };
        const auto tableOnWindow = [&] { return QRect(window.table().mapTo(&window, QPoint(0, 0)), window.table().size()); };
        // Laid out once the window has settled: the table right of the field.
        QTRY_VERIFY(tableOnWindow().left() > gridOnWindow().right());
        QCOMPARE(grid.width(), grid.height());
        QCOMPARE(grid.defaultColWidth(), grid.defaultRowHeight());
        QVERIFY2(window.rect().contains(gridOnWindow()), qPrintable(QStringLiteral("%1 px wide").arg(size.width())));
        QVERIFY(window.width() - tableOnWindow().right() < 30);
        QVERIFY(tableOnWindow().width() >= 400);
    }
    // As high as the narrower window, as wide as the taller: the width decides.
    QVERIFY(window.field().cellSize() < 1000 / kFieldRows);
}

// The best line from a move that lost points: each step is the field the
// game leaves after playing the line so far, and the line scores the best total.
void CoachWindowTest::bestLineStepsThroughReplayedPositions()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->selectMove(0);
    const std::vector<BoardJump> line = window->shownLine();
    const ReviewedMove& first = window->review().moves[0];
    int total = 0;
    for (const BoardJump& jump : line)
        total += jump.points;
    QCOMPARE(static_cast<int>(line.size()), kShortGame);
    QCOMPARE(window->line().count(), static_cast<int>(line.size()) + 1);
    QCOMPARE(total, first.bestBefore.low);
    QCOMPARE(total, exhaustiveBest(Board::starting(), kShortGame));

    QListWidget& list = window->line();
    list.setFocus();
    QTRY_VERIFY(list.hasFocus());
    const auto fieldNow = [&] { return window->field().texts(); };
    const Board start = Board::starting();
    for (std::size_t step = 1; step <= line.size(); ++step) {
        QTest::keyClick(&list, Qt::Key_Right);
        QCOMPARE(window->lineStep(), static_cast<int>(step));
        QVERIFY(fieldNow() == fieldAfter(start, line, step));
        // The list's row and the field are on the same step: the jump just
        // made is marked as made, the next one as next.
        QCOMPARE(list.currentRow(), static_cast<int>(step));
        const FieldMarks& marks = window->field().marks();
        QCOMPARE(marks.meaning, MarkMeaning::line);
        QVERIFY(marks.played.has_value());
        QCOMPARE(marks.played->name, analysis::jumpName(line[step - 1]));
        QCOMPARE(marks.better.has_value(), step < line.size());
        QString words = QStringLiteral("just made: %1").arg(QString::fromStdString(analysis::jumpName(line[step - 1])));
        if (step < line.size()) {
            QCOMPARE(marks.better->name, analysis::jumpName(line[step]));
            words += QStringLiteral(" · next: %1").arg(QString::fromStdString(analysis::jumpName(line[step])));
        }
        QCOMPARE(window->field().marksText(), words);
    }
    QTest::keyClick(&list, Qt::Key_Right);
    QCOMPARE(window->lineStep(), static_cast<int>(line.size()));
    QTest::keyClick(&list, Qt::Key_Home);
    QCOMPARE(window->lineStep(), 0);
    QVERIFY(fieldNow() == fieldAfter(start, {}, 0));
    QTest::keyClick(&list, Qt::Key_End);
    QCOMPARE(window->lineStep(), static_cast<int>(line.size()));
    QTest::keyClick(&list, Qt::Key_Left);
    QCOMPARE(window->lineStep(), static_cast<int>(line.size()) - 1);
}

// Tab reaches every pane in the order a reader meets them: the field, the table, the best line, the summary, Cancel while a review runs,
// then the line's steppers, and comes round to the field again.
void CoachWindowTest::tabWalksThePanesInReadingOrder()
{
    CoachWindow window(*settings_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto stepper = [&](const QString& text) -> QWidget* {
        for (auto* button : window.findChildren<QToolButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    };
    QList<QWidget*> expected{&window.field().grid(),
                             &window.table(),
                             &window.line(),
                             &window.summary(),
                             stepper(QStringLiteral("First")),
                             stepper(QStringLiteral("Back")),
                             stepper(QStringLiteral("Forward")),
                             stepper(QStringLiteral("Last")),
                             &window.field().grid()};
    QVERIFY(!expected.contains(nullptr));
    // Along the focus chain, as Tab goes: the table keeps Tab for its cells,
    // and Ctrl+Tab leaves it.
    const auto walk = [&] {
        QList<QWidget*> seen{&window.field().grid()};
        for (QWidget* w = seen.front(); seen.size() < expected.size();) {
            w = w->nextInFocusChain();
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window))
                seen << w;
        }
        return seen;
    };
    QCOMPARE(walk(), expected);

    // Mid-review Cancel takes its turn after the summary.
    window.setSearchThreads(1);
    window.openFile(savedTenMoveGame(dir_.path(), 31));
    QVERIFY(window.reviewRunning());
    expected.insert(4, &window.cancelButton());
    expected.removeLast();
    QCOMPARE(walk(), expected);
    window.cancelButton().click();
    QTRY_VERIFY_WITH_TIMEOUT(!window.reviewRunning(), 30000);
}

// Cancel while a ten-move game is being proven: the search ends, the window
// says so, and every figure shown is a range that the proof had not closed or
// a proven one.
// A narrower range changes its one cell in place: the other items, the
// row's look and the selection stay as they were.
void CoachWindowTest::tableChangesOnlyTheCellsThatChanged()
{
    ReviewTable table;
    const solve::GameReview review = testing::openReview();
    table.showReview(analysis::reviewView(review, false));
    table.showReview(analysis::reviewView(review));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("▼ 1"));
    QCOMPARE(cellText(table, 1, 5), kOpen);
    QVERIFY(table.item(0, 1)->font().bold());
    table.setCurrentCell(1, 2);
    const QTableWidgetItem* untouched = table.item(1, 4);

    solve::GameReview narrower = review;
    narrower.moves[1].bestBefore = {77, 78};
    QSignalSpy changed(&table, &QTableWidget::itemChanged);
    table.showReview(analysis::reviewView(narrower));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.front().front().value<QTableWidgetItem*>(), table.item(1, 3));
    QCOMPARE(cellText(table, 1, 3), QStringLiteral("77–78"));
    QCOMPARE(table.item(1, 4), untouched);
    QCOMPARE(table.currentRow(), 1);

    // Another game, another number of rows: laid out anew.
    narrower.moves.pop_back();
    table.showReview(analysis::reviewView(narrower));
    QCOMPARE(table.rowCount(), 1);
}

Q_DECLARE_METATYPE(solve::ReviewedMove)

// What a screen reader hears of a row, cell by cell through the table's
// accessible interface: each figure with its column's meaning.
void CoachWindowTest::rowIsHeardWithItsColumnsMeaning_data()
{
    QTest::addColumn<solve::ReviewedMove>("move");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QStringList>("heard");
    const auto jump = [](const char* from, const char* to, int points) {
        const auto index = [](const char* name) { return static_cast<std::uint8_t>(squareIndex({name[0] - 'A' + 1, name[1] - '0'})); };
        return BoardJump{index(from), index(to), static_cast<std::uint8_t>(points), 0};
    };
    const BoardJump c4a6 = jump("C4", "A6", 2);
    const BoardJump c8g4 = jump("C8", "G4", 14);
    const BoardJump a1a3 = jump("A1", "A3", 1);
    QTest::newRow("proven loss") << solve::ReviewedMove{c4a6, {78, 78}, {71, 71}, {{c8g4}, 78}} << true
                                 << QStringList{"move 1", "C4-A6", "2 points", "best before 78", "lost 5",
                                                "better C8-G4 for 14 points"};
    QTest::newRow("a best move, one point") << solve::ReviewedMove{a1a3, {9, 9}, {8, 8}, {{a1a3}, 9}} << true
                                            << QStringList{"move 1", "A1-A3", "1 point", "best before 9", "lost 0",
                                                           "no better move"};
    QTest::newRow("a better move of one point") << solve::ReviewedMove{c4a6, {9, 9}, {5, 5}, {{a1a3}, 9}} << true
                                                << QStringList{"move 1", "C4-A6", "2 points", "best before 9",
                                                               "lost 2", "better A1-A3 for 1 point"};
    QTest::newRow("ranges") << solve::ReviewedMove{c4a6, {70, 80}, {60, 70}, {{c8g4}, 70}} << true
                            << QStringList{"move 1", "C4-A6", "2 points", "best before 70 to 80", "lost 0 to 18",
                                           "better move not known yet"};
    QTest::newRow("nothing known yet") << solve::ReviewedMove{c4a6, {}, {}, {}} << false
                                       << QStringList{"move 1", "C4-A6", "2 points", "best before not known yet",
                                                      "lost not known yet", "better move not known yet"};
}

void CoachWindowTest::rowIsHeardWithItsColumnsMeaning()
{
    QFETCH(solve::ReviewedMove, move);
    QFETCH(bool, known);
    QFETCH(QStringList, heard);
    solve::GameReview review;
    review.moves = {move};
    review.score = move.played.points;
    ReviewTable table;
    table.showReview(analysis::reviewView(review, known));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&table);
    QVERIFY(access && access->tableInterface());
    QStringList cells;
    for (int col = 0; col < table.columnCount(); ++col)
        cells << access->tableInterface()->cellAt(0, col)->text(QAccessible::Name);
    QCOMPARE(cells, heard);
}

// Another move's line replaces the rows' texts, never the list: a list laid
// out anew is a new list to a screen reader, read wherever the focus is.
void CoachWindowTest::bestLineChangesInPlace()
{
    const solve::GameReview review = testing::openReview();
    BestLinePanel panel;
    panel.showLine(QStringLiteral("before move 1"), review.moves[0].bestLine.jumps, 0);
    const QListWidgetItem* heading = panel.list().item(0);
    QSignalSpy reset(panel.list().model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(panel.list().model(), &QAbstractItemModel::rowsRemoved);
    panel.showLine(QStringLiteral("before move 2"), review.moves[1].bestLine.jumps, 0);
    QCOMPARE(panel.list().item(0), heading);
    QCOMPARE(heading->text(), QStringLiteral("before move 2"));
    QCOMPARE(panel.list().count(), static_cast<int>(review.moves[1].bestLine.jumps.size()) + 1);
    QCOMPARE(reset.size(), 0);
    const auto fewer = static_cast<qsizetype>(review.moves[0].bestLine.jumps.size())
                       - static_cast<qsizetype>(review.moves[1].bestLine.jumps.size());
    QCOMPARE(removed.size(), std::max<qsizetype>(0, fewer));
}

void CoachWindowTest::cancelEndsTheReviewWithRanges()
{
    const QString file = savedTenMoveGame(dir_.path(), 21);
    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    QVERIFY(window.openFile(file));
    QVERIFY(window.reviewRunning());
    QVERIFY(window.cancelButton().isEnabled());
    QTRY_VERIFY(cellText(window.table(), 0, 3) != kOpen);
    QTest::mouseClick(&window.cancelButton(), Qt::LeftButton);
    QVERIFY(!window.reviewRunning());
    QVERIFY(!window.cancelButton().isEnabled());
    QVERIFY2(window.summary().text().endsWith(QStringLiteral("review: stopped: the figures are ranges")),
             qPrintable(window.summary().text()));
    for (int row = 0; row < window.table().rowCount(); ++row) {
        const Range best = window.review().moves[static_cast<std::size_t>(row)].bestBefore;
        QVERIFY(best.low <= best.high);
        const QString range = QString::fromStdString(analysis::rangeText(best));
        QCOMPARE(cellText(window.table(), row, 3), range);
        QCOMPARE(range.contains(QStringLiteral("–")), !best.proven());
    }
}

// Resume after Cancel starts from the stopped review: its first update is
// no wider anywhere, and it ends proven with nothing left to resume.
void CoachWindowTest::resumeGoesOnFromWhatWasFound()
{
    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    window.openGame({Board::starting(), randomJumps(41, 9), 9}, QStringLiteral("nine"));
    QVERIFY(!window.resumeButton().isVisibleTo(&window));
    QTRY_VERIFY(cellText(window.table(), 0, 3) != kOpen);
    window.cancelButton().click();
    QVERIFY(!window.review().proven());
    QVERIFY(window.resumeButton().isVisibleTo(&window));
    const solve::GameReview stopped = window.review();
    std::optional<solve::GameReview> first;
    connect(&window.runner(), &ReviewRunner::updated, &window, [&](const solve::GameReview& review) {
        if (!first)
            first = review;
    });
    window.resumeButton().click();
    QVERIFY(window.reviewRunning());
    QVERIFY(!window.resumeButton().isVisibleTo(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.reviewRunning(), 120000);
    QVERIFY(first.has_value());
    for (std::size_t i = 0; i < stopped.moves.size(); ++i) {
        const Range was = stopped.moves[i].bestBefore;
        const Range is = first->moves[i].bestBefore;
        QVERIFY2(was.low <= is.low && is.high <= was.high, qPrintable(QStringLiteral("move %1").arg(i + 1)));
    }
    QVERIFY(window.review().proven());
    QVERIFY(!window.resumeButton().isVisibleTo(&window));
}

// Copy gives the table as the command line prints it and the shared JSON,
// ranges and all while the review runs; nothing before the first snapshot.
void CoachWindowTest::copiesAreTheCommandLines()
{
    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    const auto copy = [&](const QString& text) {
        QAction* action = nullptr;
        for (QAction* a : window.findChildren<QAction*>())
            action = a->text() == text ? a : action;
        return action;
    };
    QAction* asText = copy(QStringLiteral("&Copy the table as text"));
    QAction* asJson = copy(QStringLiteral("Copy the review as &JSON"));
    QVERIFY(asText && asJson);
    QVERIFY(!asText->isEnabled());
    const std::vector<BoardJump> played = randomJumps(17, 3);
    window.openGame({Board::starting(), played, 3}, QStringLiteral("three.txt"));
    QVERIFY(!asText->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window.reviewRunning(), 60000);
    asText->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text, QString::fromStdString(solve::reviewText("three.txt", window.review(), false, solve::kLinesWhole)));
    QVERIFY2(text.startsWith(QStringLiteral("three.txt: 3 moves played")), qPrintable(text));
    asJson->trigger();
    const auto json = nlohmann::json::parse(QGuiApplication::clipboard()->text().toStdString());
    QCOMPARE(json["file"].get<std::string>(), std::string("three.txt"));
    QCOMPARE(json["moves"].size(), played.size());
    QCOMPARE(json["summary"]["optimum"].get<int>(), window.review().optimum.high);
}

// A second file opened while the first is reviewed: the first review's search
// ends and nothing of it reaches the window after.
void CoachWindowTest::secondFileReplacesTheFirstMidReview()
{
    const QString first = savedTenMoveGame(dir_.path(), 33);
    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    QVERIFY(window.openFile(first));
    QTRY_VERIFY(cellText(window.table(), 0, 3) != kOpen);
    const std::vector<BoardJump> played = randomJumps(9, 2);
    window.openGame({Board::starting(), played, 3}, QStringLiteral("second"));
    QCOMPARE(window.table().rowCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!window.reviewRunning(), 60000);
    QCOMPARE(window.table().rowCount(), 2);
    QCOMPARE(cellText(window.table(), 0, 3), QString::number(exhaustiveBest(Board::starting(), 3)));
    QVERIFY(window.summary().text().endsWith(QStringLiteral("review: proven")));
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("second")));
}

// Closing the window mid-review stops the search before the window goes.
void CoachWindowTest::closeMidReviewEndsTheSearch()
{
    const QString file = savedTenMoveGame(dir_.path(), 45);
    auto window = std::make_unique<CoachWindow>(*settings_);
    window->setSearchThreads(2);
    window->show();
    QVERIFY(window->openFile(file));
    QTRY_VERIFY(cellText(window->table(), 0, 3) != kOpen);
    QVERIFY(window->reviewRunning());
    QVERIFY(window->close());
    QVERIFY(!window->reviewRunning());
    window.reset();
    // Whatever the search had queued for the window is dropped with it.
    QTest::qWait(100);
}

void CoachWindowTest::fileThatIsNoGameIsRefusedWithTheCheckersReason()
{
    const std::vector<BoardJump> played = randomJumps(2, 1);
    const auto window = reviewed({Board::starting(), played, 2});
    const QString before = cellText(window->table(), 0, 1);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"bm7.txt", "A1 A3 7 \r\n"}, Case{"bm0.txt", QByteArray()}, Case{"notes.txt", "hello"}}) {
        const QString path = dir_.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const auto read = solve::readPlayedGame(path.toStdString());
        QVERIFY2(std::holds_alternative<solve::NotAGame>(read), c.name);
        QVERIFY(!window->openFile(path));
        auto* box = window->findChild<QMessageBox*>();
        QVERIFY(box != nullptr);
        QVERIFY2(box->text().endsWith(QString::fromStdString(std::get<solve::NotAGame>(read).reason)), qPrintable(box->text()));
        delete box;
        QCOMPARE(cellText(window->table(), 0, 1), before);
        QVERIFY(!window->recentFiles().contains(QFileInfo(path).absoluteFilePath()));
    }
    QVERIFY(!window->openFile(dir_.filePath(QStringLiteral("missing/bm1.txt"))));
    delete window->findChild<QMessageBox*>();
}

void CoachWindowTest::filesComeFromDropAndTheRecentList()
{
    settings_->clear();
    const QString first = savedTenMoveGame(dir_.path(), 57);
    const QString second = savedTenMoveGame(dir_.path(), 58);
    QVERIFY(first != second);
    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    QVERIFY(window.openFile(first));

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(second)});
    QDragEnterEvent enter({10, 10}, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop({10, 10}, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    QVERIFY(window.windowTitle().startsWith(QFileInfo(second).fileName()));
    QCOMPARE(window.recentFiles(), (QStringList{QFileInfo(second).absoluteFilePath(), QFileInfo(first).absoluteFilePath()}));
    QCOMPARE(settings_->value(QStringLiteral("lastFolder")).toString(), QFileInfo(second).absolutePath());

    // The recent list names the newest first; its second entry opens the first
    // file again, which then leads the list, once.
    QMenu* recent = nullptr;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("Open &Recent"))
            recent = menu;
    }
    QVERIFY(recent != nullptr);
    QCOMPARE(recent->actions().size(), 2);
    recent->actions()[1]->trigger();
    QVERIFY(window.windowTitle().startsWith(QFileInfo(first).fileName()));
    QCOMPARE(window.recentFiles().size(), 2);
    QCOMPARE(window.recentFiles().front(), QFileInfo(first).absoluteFilePath());
    window.runner().stop();
}

// The same bytes as a genuine game under a name that claims another score:
// the checker refuses the file, the coach reviews the moves and says why the
// name is wrong; the genuine name brings no warning.
void CoachWindowTest::misnamedGameIsReviewedWithAWarning()
{
    const QString genuine = savedTenMoveGame(dir_.path(), 61);
    const auto read = solve::readPlayedGame(genuine.toStdString());
    QVERIFY(std::holds_alternative<solve::PlayedGame>(read));
    const int score = std::get<solve::PlayedGame>(read).score();
    const QString misnamed = dir_.filePath(QStringLiteral("bm%1.txt").arg(score + 49));
    QFile::remove(misnamed);
    QVERIFY(QFile::copy(genuine, misnamed));
    const auto refused = solve::readPlayedGame(misnamed.toStdString());
    QVERIFY(std::holds_alternative<solve::NotAGame>(refused));
    const QString reason = QString::fromStdString(std::get<solve::NotAGame>(refused).reason);
    QCOMPARE(reason, QStringLiteral("the name says %1 but the moves score %2").arg(score + 49).arg(score));

    CoachWindow window(*settings_);
    window.setSearchThreads(1);
    window.show();
    QVERIFY(window.openFile(misnamed));
    QVERIFY(window.warning().isVisible());
    QVERIFY2(window.warning().text().contains(reason), qPrintable(window.warning().text()));
    QVERIFY(window.game().has_value());
    const auto& moves = std::get<solve::PlayedGame>(read).jumps;
    QCOMPARE(window.game()->played.size(), moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i)
        QCOMPARE(cellText(window.table(), static_cast<int>(i), 1), QString::fromStdString(analysis::jumpName(moves[i])));
    QVERIFY(window.reviewRunning());

    QVERIFY(window.openFile(genuine));
    QVERIFY(!window.warning().isVisible());
    window.runner().stop();
}

// A best line that changes while the player steps through the old one: the
// old one stays, on the same step, and says a better one was found; asked
// for, the new one comes. At the line's start, with the focus elsewhere, a
// new line simply replaces the old.
void CoachWindowTest::lineFoundBetterIsNotSwappedUnderThePlayer()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    window->selectMove(0);
    const std::vector<BoardJump> old = window->shownLine();
    QVERIFY(old.size() >= 2);
    // Another line from the start: the game as played, legal and different.
    GameReview review = window->review();
    QVERIFY(review.moves[0].bestLine.jumps != played);
    review.moves[0].bestLine = {played, 0};
    const auto oldRows = [&] {
        QStringList rows;
        for (int row = 0; row < window->line().count(); ++row)
            rows << window->line().item(row)->text();
        return rows;
    };
    const QStringList before = oldRows();

    window->selectLineStep(2);
    const FieldTexts field = window->field().texts();
    emit window->runner().updated(review, {});
    QCOMPARE(window->shownLine(), old);
    QCOMPARE(window->lineStep(), 2);
    QCOMPARE(oldRows(), before);
    QCOMPARE(window->line().currentRow(), 2);
    QVERIFY(window->field().texts() == field);
    QVERIFY(window->linePanel().outdated());

    window->linePanel().newLineAction().trigger();
    QVERIFY(!window->linePanel().outdated());
    QCOMPARE(window->shownLine(), played);
    // The old line's first two jumps are not the new one's: back to its start.
    QCOMPARE(window->lineStep(), 0);
    QCOMPARE(window->line().currentRow(), 0);

    // At the start, with the focus elsewhere, the old line goes at once.
    review.moves[0].bestLine = {old, 0};
    emit window->runner().updated(review, {});
    QVERIFY(!window->linePanel().outdated());
    QCOMPARE(window->shownLine(), old);
    QCOMPARE(oldRows(), before);
}

// Rows that lost more are shaded deeper; "mistakes only" hides the rest; each
// header says what its column means.
void CoachWindowTest::rowsShadedByPointsLostAndFilteredToMistakes()
{
    QVERIFY(ReviewTable::lostShade(1) != ReviewTable::lostShade(2));
    QVERIFY(ReviewTable::lostShade(2).lightness() > ReviewTable::lostShade(8).lightness());
    QCOMPARE(ReviewTable::lostShade(10), ReviewTable::lostShade(40));

    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    ReviewTable& table = window->table();
    int lossRows = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        const int lost = window->review().moves[static_cast<std::size_t>(row)].lost().low;
        const QBrush shade = table.item(row, 1)->background();
        if (lost > 0) {
            ++lossRows;
            QCOMPARE(shade.color(), ReviewTable::lostShade(lost));
        } else {
            QCOMPARE(shade.style(), Qt::NoBrush);
        }
    }
    QVERIFY(lossRows > 0);

    QAction* mistakes = nullptr;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Mistakes only"))
            mistakes = action;
    }
    QVERIFY(mistakes != nullptr);
    mistakes->trigger();
    int shown = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        const bool lost = window->review().moves[static_cast<std::size_t>(row)].lost().low > 0;
        QCOMPARE(table.isRowHidden(row), !lost);
        shown += table.isRowHidden(row) ? 0 : 1;
    }
    QCOMPARE(shown, lossRows);
    mistakes->trigger();
    for (int row = 0; row < table.rowCount(); ++row)
        QVERIFY(!table.isRowHidden(row));

    QVERIFY(table.horizontalHeaderItem(3)->toolTip().startsWith(
        QStringLiteral("best before: the most this game could still have scored before this move")));
    for (int col = 0; col < table.columnCount(); ++col)
        QVERIFY(!table.horizontalHeaderItem(col)->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
}

// How a review ended is told once: proven with its figures, or stopped.
void CoachWindowTest::endOfTheReviewIsAnnouncedOnce()
{
    const std::vector<BoardJump> played = poorStart(kShortGame);
    const auto window = reviewed({Board::starting(), played, kShortGame});
    const int optimum = exhaustiveBest(Board::starting(), kShortGame);
    int score = 0;
    for (const BoardJump& jump : played)
        score += jump.points;
    QCOMPARE(window->announcer().announcement(),
             QStringLiteral("review proven: best game %1, you lost %2").arg(optimum).arg(optimum - score));

    CoachWindow stopped(*settings_);
    stopped.setSearchThreads(1);
    QVERIFY(stopped.openFile(savedTenMoveGame(dir_.path(), 71)));
    QVERIFY(stopped.announcer().announcement().isEmpty());
    stopped.cancelButton().click();
    QCOMPARE(stopped.announcer().announcement(), QStringLiteral("review stopped"));
}

QTEST_MAIN(CoachWindowTest)
#include "coach_window_test.moc"
