/*
 * Checks the grids in the window by what input selects and what rendering paints. For input, a
 * table row gives a start square, a script and the squares expected; run() turns the script into
 * Qt events, and the Form fixture records what reaches the selection handler for comparison. The
 * colour and text tests install a palette of odd colours, render a grid to an image and look at
 * the pixels of single cells. That palette belongs to the whole application, so it is saved before
 * the first test and put back after each one.
 */
#include "form_fixture.h"

#include <QImage>
#include <QPalette>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <map>

using brammelot::testing::Form;

namespace {

// Delivers one mouse event straight to the widget, outside QTest's own mouse path. `button` is the
// one that changed, none for a move; `held` is what is down after the event, so a release of the
// left button passes Qt::NoButton there.
void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), button, held, {});
    QApplication::sendEvent(to, &event);
}

// QTest has no wheel; this delivers one as the window system does, so that an
// ignored event goes on to the parent. X11 reports a notch with Alt held as a
// sideways turn.
void turnWheel(QWidget* over, QPoint at, int delta, Qt::KeyboardModifiers mods)
{
    const QPoint angle = mods.testFlag(Qt::AltModifier) ? QPoint(delta, 0) : QPoint(0, delta);
    // The pixel delta stays empty, so the angle alone tells how far the wheel turned.
    QWheelEvent wheel(at, over->mapToGlobal(at), {}, angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. QApplication::sendEvent would clear the
    // mark again, so the event has to go through notify.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(over, &wheel);
}

// Runs one input script on the field, steps separated by ';':
//   press|release|click|dclick|right|middle C,R [shift|ctrl|alt]
//   move C,R        (cell coordinates; -1 and 10 lie outside the field)
//   key NAME [ctrl|shift|alt]
//   wheel DELTA [shift|ctrl|alt] (one notch is 120; negative is turned towards the player)
//   wheel-over-log DELTA
//   deactivate      (another program's window becomes the active one)
//   dbldrag C,R C2,R2 (a double click's second press, dragged)
//   waitfor C,R     (until that square is current)
//   wait MS
void run(Form& f, const QString& script)
{
    // Looked up with at(), so a script naming a key that is not listed here throws instead of
    // pressing nothing.
    static const std::map<QString, Qt::Key> keys = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"PgUp", Qt::Key_PageUp},   {"PgDown", Qt::Key_PageDown}, {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},   {"F2", Qt::Key_F2},         {"A", Qt::Key_A},
        {"5", Qt::Key_5},           {"Space", Qt::Key_Space},   {"Delete", Qt::Key_Delete},
    };
    auto* grid = f.form.StringGrid1;
    // The blank after a ';' vanishes in the split into words, but a step of blanks alone has no
    // verb, and words.at(0) needs one.
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(' ', Qt::SkipEmptyParts);
        const QString& verb = words.at(0);
        Qt::KeyboardModifiers mods;
        if (words.contains("shift"))
            mods |= Qt::ShiftModifier;
        if (words.contains("ctrl"))
            mods |= Qt::ControlModifier;
        if (words.contains("alt"))
            mods |= Qt::AltModifier;
        QPoint at;
        // Without a "C,R" word `at` stays (0, 0): "wheel -120" turns the wheel over the grid's top
        // left corner, whatever square is current.
        if (words.size() > 1 && words.at(1).contains(',')) {
            const QStringList cr = words.at(1).split(',');
            at = f.centre(cr.at(0).toInt(), cr.at(1).toInt());
        }
        // Mouse verbs go to the field itself, but a key goes to whichever widget has the focus, so
        // a key step tests the field only while the field is focused.
        if (verb == "press")
            QTest::mousePress(grid, Qt::LeftButton, mods, at);
        else if (verb == "release")
            QTest::mouseRelease(grid, Qt::LeftButton, mods, at);
        else if (verb == "click")
            QTest::mouseClick(grid, Qt::LeftButton, mods, at);
        else if (verb == "dclick")
            QTest::mouseDClick(grid, Qt::LeftButton, mods, at);
        else if (verb == "right")
            QTest::mouseClick(grid, Qt::RightButton, mods, at);
        else if (verb == "middle")
            QTest::mouseClick(grid, Qt::MiddleButton, mods, at);
        else if (verb == "move")
            QTest::mouseMove(grid, at);
        else if (verb == "key")
            QTest::keyClick(QApplication::focusWidget(), keys.at(words.at(1)), mods);
        else if (verb == "wheel") {
            const int delta = words.at(1).toInt();
            turnWheel(grid, at, delta, mods);
        } else if (verb == "wheel-over-log") {
            // Not over the field: the wheel still turns the control with the focus.
            auto* log = f.form.StringGrid2;
            turnWheel(log, log->rect().center(), words.at(1).toInt(), mods);
        } else if (verb == "deactivate") {
            QApplication::setActiveWindow(nullptr);
            // On a timeout this macro records the failure and returns from run() alone; the caller
            // has to ask QTest::currentTestFailed() before it goes on. The same holds for
            // "waitfor".
            QTRY_VERIFY(!f.form.isActiveWindow());
        } else if (verb == "dbldrag") {
            // The second press of a double click, held and dragged to another
            // square; the test's window-system path always releases in between.
            const QStringList to = words.at(2).split(',');
            const QPoint end = f.centre(to.at(0).toInt(), to.at(1).toInt());
            // The double-click event stands in for the second press, so the left button counts as
            // held from here until the release two events later.
            send(grid, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            send(grid, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
            send(grid, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        } else if (verb == "waitfor") {
            const QStringList cr = words.at(1).split(',');
            // Events keep running while this waits, so a grid that goes on selecting with the
            // pointer at rest outside the field can reach the square. Five seconds is the limit,
            // not the expected time.
            QTRY_COMPARE_WITH_TIMEOUT(f.current(), QPoint(cr.at(0).toInt(), cr.at(1).toInt()), 5000);
        } else if (verb == "wait")
            QTest::qWait(words.at(1).toInt());
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

// Reads squares parted by blanks, each "C,R": "7,3 8,2" gives (7, 3) and (8, 2). Text without
// words gives an empty list.
QList<QPoint> squares(const QString& list)
{
    QList<QPoint> out;
    for (const QString& cr : list.split(' ', Qt::SkipEmptyParts))
        out.append({cr.section(',', 0, 0).toInt(), cr.section(',', 1, 1).toInt()});
    return out;
}

// The colours found inside a cell of a rendered grid.
QSet<QRgb> coloursIn(const QImage& image, const QRect& rect)
{
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // rectangle is in image pixels and must lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

// A palette of colours no style would pick, so that a cell drawn in a
// hard-coded colour shows.
QPalette oddPalette()
{
    QPalette palette;
    // Each role gets a colour of its own, so a cell painted from the wrong role shows too.
    // setColor without a group sets the active, inactive and disabled colours alike.
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0x20));
    palette.setColor(QPalette::Button, QColor(0x40, 0x50, 0x60));
    palette.setColor(QPalette::ButtonText, QColor(0x20, 0xe0, 0xe0));
    palette.setColor(QPalette::Highlight, QColor(0xa0, 0x10, 0x10));
    palette.setColor(QPalette::HighlightedText, QColor(0x10, 0xa0, 0x10));
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    return palette;
}

// As a desktop theme change does: the new palette reaches the widgets by events.
void useOddPalette()
{
    QApplication::setPalette(oddPalette());
    // Delivers the pending change events before the caller renders anything.
    QCoreApplication::processEvents();
}

// grab() paints the widget afresh, so the image holds the latest cell texts without waiting for a
// repaint on the screen.
QImage render(QWidget* widget)
{
    return widget->grab().toImage();
}

} // namespace

// Every test builds its own Form, so neither the current square nor any cell text carries over
// between tests or table rows.
class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Brammelot"));
        // Has to be read before any test calls useOddPalette().
        desktopPalette_ = QApplication::palette();
    }
    // QtTest runs this after each test function and each table row, also when one has failed.
    void cleanup() { QApplication::setPalette(desktopPalette_); }

    // Each input, from a known current square that a click has made current,
    // selects exactly the listed squares, in order, and no others.
    void input_data()
    {
        // input() fetches these columns by the same names and types: the square to click first,
        // the steps for run(), and the squares expected in the form squares() reads.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("selected");

        QTest::newRow("left press") << "2,2" << "click 5,7" << "5,7";
        QTest::newRow("left press with shift") << "2,2" << "click 5,7 shift" << "5,7";
        QTest::newRow("left press with ctrl") << "2,2" << "click 5,7 ctrl" << "5,7";
        QTest::newRow("left press with alt") << "2,2" << "click 5,7 alt" << "5,7";
        // A press offers the square even if it is already current; the release on that square then
        // adds nothing, so one selection is expected, not two.
        QTest::newRow("press on the current square") << "3,3" << "click 3,3" << "3,3";
        QTest::newRow("press on a ring square") << "3,3" << "click 9,9" << "9,9";
        QTest::newRow("right button") << "3,3" << "right 5,5" << "";
        QTest::newRow("middle button") << "3,3" << "middle 5,5" << "";
        QTest::newRow("header row") << "3,3" << "click 4,0" << "";
        QTest::newRow("header column") << "3,3" << "click 0,4" << "";
        QTest::newRow("corner header") << "3,3" << "click 0,0" << "";
        // QTest plays a double click as two presses with a release between, yet only the first
        // press may select.
        QTest::newRow("double click") << "2,2" << "dclick 4,4" << "4,4";
        QTest::newRow("click after a double click") << "2,2" << "dclick 4,4; click 4,4" << "4,4 4,4";
        // The click selects 4,4; the second press, the drag to 5,4 and the release there must all
        // stay silent.
        QTest::newRow("no drag from a double click") << "2,2" << "click 4,4; dbldrag 4,4 5,4" << "4,4";

        // The press gives 2,2, each move onto another square gives that square, and the release on
        // 4,3 is silent because 4,3 is current by then.
        QTest::newRow("drag across squares") << "2,2" << "press 2,2; move 3,2; move 4,3; release 4,3"
                                             << "2,2 3,2 4,3";
        QTest::newRow("drag within one square") << "2,2" << "press 5,5; move 5,5; release 5,5" << "5,5";
        QTest::newRow("drag back to a square") << "2,2" << "press 2,2; move 3,2; move 2,2; release 2,2"
                                               << "2,2 3,2 2,2";
        // No move comes in between: the release itself selects 5,5, as that is not the current
        // square.
        QTest::newRow("release elsewhere") << "2,2" << "press 2,2; release 5,5" << "2,2 5,5";
        // A press on a header starts no drag, so neither entering the field nor releasing there
        // selects.
        QTest::newRow("press on a header, drag in") << "2,2" << "press 0,3; move 3,3; release 3,3" << "";
        // With the pointer left of the field the selection walks one column at a time, 3 to 2 to
        // 1. The 250 ms after that give a wrong further step time to show.
        QTest::newRow("drag out to the left") << "2,2" << "press 3,3; move -1,3; waitfor 1,3; wait 250; release -1,3"
                                              << "3,3 2,3 1,3";
        // The header column counts as outside the field, so the walk ends in column 1 here too.
        QTest::newRow("drag over the header column") << "2,2" << "press 3,5; move 0,5; waitfor 1,5; wait 250; release 0,5"
                                                     << "3,5 2,5 1,5";
        QTest::newRow("drag out below") << "2,2" << "press 4,7; move 4,10; waitfor 4,9; wait 250; release 4,10"
                                        << "4,7 4,8 4,9";
        // Both directions step together: from 7,3 towards the upper right come 8,2 and then 9,1.
        QTest::newRow("drag out above and right")
            << "2,2" << "press 7,3; move 10,-1; waitfor 9,1; wait 250; release 10,-1" << "7,3 8,2 9,1";
        // The walk goes up to 3,1; back inside, the pointer's square is taken at once, without the
        // squares between, and the walk must stop.
        QTest::newRow("drag out, then back in")
            << "2,2" << "press 3,3; move 3,0; waitfor 3,1; move 5,5; wait 250; release 5,5" << "3,3 3,2 3,1 5,5";

        QTest::newRow("left arrow") << "5,5" << "key Left" << "4,5";
        QTest::newRow("right arrow") << "5,5" << "key Right" << "6,5";
        QTest::newRow("up arrow") << "5,5" << "key Up" << "5,4";
        QTest::newRow("down arrow") << "5,5" << "key Down" << "5,6";
        QTest::newRow("shift+right") << "5,5" << "key Right shift" << "6,5";
        QTest::newRow("home") << "5,5" << "key Home" << "1,5";
        QTest::newRow("end") << "5,5" << "key End" << "9,5";
        QTest::newRow("page up") << "5,5" << "key PgUp" << "5,1";
        QTest::newRow("page down") << "5,5" << "key PgDown" << "5,9";
        QTest::newRow("ctrl+page up") << "5,5" << "key PgUp ctrl" << "5,1";
        QTest::newRow("ctrl+page down") << "5,5" << "key PgDown ctrl" << "5,9";
        QTest::newRow("ctrl+left") << "5,5" << "key Left ctrl" << "1,5";
        QTest::newRow("ctrl+right") << "5,5" << "key Right ctrl" << "9,5";
        QTest::newRow("ctrl+home") << "5,5" << "key Home ctrl" << "1,1";
        QTest::newRow("ctrl+end") << "5,5" << "key End ctrl" << "9,9";
        // Unlike Ctrl with Left or Right, which go to the first or last column, Ctrl with Up or
        // Down selects nothing.
        QTest::newRow("ctrl+up") << "5,5" << "key Up ctrl" << "";
        QTest::newRow("ctrl+down") << "5,5" << "key Down ctrl" << "";
        QTest::newRow("return") << "5,5" << "key Return" << "";
        QTest::newRow("enter") << "5,5" << "key Enter" << "";
        QTest::newRow("F2") << "5,5" << "key F2" << "";
        QTest::newRow("typed letter") << "5,5" << "key A" << "";
        QTest::newRow("typed digit") << "5,5" << "key 5" << "";
        // A key that would end on the current square selects nothing, whereas a mouse press there
        // does.
        QTest::newRow("left arrow in column 1") << "1,5" << "key Left" << "";
        QTest::newRow("home in column 1") << "1,5" << "key Home" << "";
        QTest::newRow("up arrow in row 1") << "5,1" << "key Up" << "";
        QTest::newRow("end in column 9") << "9,5" << "key End" << "";
        QTest::newRow("ctrl+home on (1, 1)") << "1,1" << "key Home ctrl" << "";
        QTest::newRow("down arrow in row 9") << "5,9" << "key Down" << "";

        QTest::newRow("wheel towards the player") << "5,5" << "wheel -120" << "5,6";
        QTest::newRow("wheel away") << "5,5" << "wheel 120" << "5,4";
        // A turn of -240 is two notches and gives two selections, so 5,6 is passed through and not
        // skipped.
        QTest::newRow("two notches at once") << "5,5" << "wheel -240" << "5,6 5,7";
        // Part turns add up: -60 and -60 make the -120 of one notch, and only then does the
        // selection move.
        QTest::newRow("two half notches") << "5,5" << "wheel -60; wheel -60" << "5,6";
        QTest::newRow("wheel over the move log") << "5,5" << "wheel-over-log -120" << "5,6";
        QTest::newRow("wheel with shift") << "5,5" << "wheel -120 shift" << "5,6";
        QTest::newRow("wheel with ctrl") << "5,5" << "wheel 120 ctrl" << "5,4";
        // With Alt the turn arrives on the horizontal axis, and must still move the selection up
        // or down.
        QTest::newRow("wheel with alt, towards") << "5,5" << "wheel -120 alt" << "5,6";
        QTest::newRow("wheel with alt, away") << "5,5" << "wheel 120 alt" << "5,4";
        QTest::newRow("wheel while the window is inactive") << "5,5" << "deactivate; wheel -120" << "";
        QTest::newRow("wheel over the log, window inactive") << "5,5" << "deactivate; wheel-over-log -120" << "";
        QTest::newRow("wheel away in row 1") << "5,1" << "wheel 120" << "";
        QTest::newRow("wheel towards in row 9") << "5,9" << "wheel -120" << "";
    }
    void input()
    {
        QFETCH(QString, start);
        QFETCH(QString, script);
        QFETCH(QString, selected);
        Form f;
        run(f, "click " + start);
        QCOMPARE(f.current(), squares(start).front());
        // The opening click was recorded as well, so both lists start afresh before the script
        // runs.
        f.selections.clear();
        f.currentAtSelection.clear();

        run(f, script);
        if (QTest::currentTestFailed())
            return;

        const QList<QPoint> expected = squares(selected);
        QCOMPARE(QList<QPoint>(f.selections.begin(), f.selections.end()), expected);
        QCOMPARE(f.current(), expected.isEmpty() ? squares(start).front() : expected.back());
        // Each selection fires while the previous square is still current.
        QPoint before = squares(start).front();
        // For "7,3 8,2 9,1" from 2,2 the squares current at the time must be 2,2, then 7,3, then
        // 8,2. The index stays in range because the comparison above has matched the count, and
        // the fixture fills both lists together.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(f.currentAtSelection.at(static_cast<std::size_t>(i)), before);
            before = expected.at(i);
        }
    }

    // A handler that clears CanSelect keeps the current cell where it is; the
    // release then offers the square once more, as it is not current.
    void refusedSelection()
    {
        Form f;
        auto handler = f.form.StringGrid1->OnSelectCell;
        // Wraps the fixture's recording handler, so a refused square is recorded too. The refusal
        // comes after the inner call, so it has the last word on canSelect.
        f.form.StringGrid1->OnSelectCell = [handler](QObject* sender, const std::int32_t& col,
                                                     const std::int32_t& row, bool& canSelect) {
            handler(sender, col, row, canSelect);
            if (col == 5 && row == 5)
                canSelect = false;
        };
        f.click(2, 2);
        f.selections.clear();
        f.click(5, 5);
        QCOMPARE(f.current(), QPoint(2, 2));
        QCOMPARE(f.selections, std::vector<QPoint>({{5, 5}, {5, 5}}));
        // The next key starts from 2,2, so the refused square has left nothing behind in the
        // keyboard position either.
        QTest::keyClick(f.form.StringGrid1, Qt::Key_Down);
        QCOMPARE(f.current(), QPoint(2, 3));
    }

    // Headers in the button colour, cells in the window colour, the field's
    // current cell always selected, the log's only while it lacks the focus;
    // all from the palette.
    void cellColours()
    {
        Form f;
        useOddPalette();
        const QPalette p = oddPalette();
        auto* field = f.form.StringGrid1;
        auto* log = f.form.StringGrid2;
        // One pixel at the cell's centre keeps the cell's edges out of the sample. The cast
        // requires that the widget passed in is a StringGrid.
        const auto inside = [](QWidget* grid, int col, int row) {
            return QRect(static_cast<brammelot::StringGrid*>(grid)->cellRect(col, row).center(), QSize(1, 1));
        };
        // The log's current cell is highlighted only without the focus, so the four checks that
        // follow need the focus on the field.
        QVERIFY(field->hasFocus());
        QCOMPARE(coloursIn(render(field), inside(field, 1, 1)), QSet<QRgb>{p.color(QPalette::Highlight).rgb()});
        QCOMPARE(coloursIn(render(field), inside(field, 9, 9)), QSet<QRgb>{p.color(QPalette::Base).rgb()});
        QCOMPARE(coloursIn(render(field), inside(field, 0, 0)), QSet<QRgb>{p.color(QPalette::Button).rgb()});
        QCOMPARE(coloursIn(render(log), inside(log, 1, 1)), QSet<QRgb>{p.color(QPalette::Highlight).rgb()});

        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(log->hasFocus());
        QCOMPARE(coloursIn(render(log), inside(log, 1, 1)), QSet<QRgb>{p.color(QPalette::Base).rgb()});
        QCOMPARE(coloursIn(render(field), inside(field, 1, 1)), QSet<QRgb>{p.color(QPalette::Highlight).rgb()});
    }

    // Writing a cell shows the text 2 px in from the cell's left and top edges,
    // cut off at its right edge, and selects nothing.
    void writtenText()
    {
        Form f;
        useOddPalette();
        auto* field = f.form.StringGrid1;
        // This cell is not the current one, so its background is the Base colour, and it has a
        // neighbour on the right where text running over would show.
        const QRect cell = field->cellRect(8, 9);
        const QRect next = field->cellRect(9, 9);
        const QRgb base = oddPalette().color(QPalette::Base).rgb();
        QCOMPARE(coloursIn(render(field), cell), QSet<QRgb>{base});

        field->setCell(8, 9, "WWWWWWWWWW");
        QImage image = render(field);
        // More than one colour means that text was drawn; without this the checks of the empty
        // edges would also pass on a blank cell.
        QVERIFY(coloursIn(image, cell).size() > 1);
        QCOMPARE(coloursIn(image, QRect(cell.left(), cell.top(), 2, cell.height())), QSet<QRgb>{base});
        QCOMPARE(coloursIn(image, QRect(cell.left(), cell.top(), cell.width(), 2)), QSet<QRgb>{base});
        QCOMPARE(coloursIn(image, next), QSet<QRgb>{base});
        // Only the drawing is cut off; the stored text stays whole.
        QCOMPARE(field->cell(8, 9), std::string("WWWWWWWWWW"));

        field->setCell(8, 9, "");
        QCOMPARE(coloursIn(render(field), cell), QSet<QRgb>{base});
        QVERIFY(f.selections.empty());
        QCOMPARE(f.current(), QPoint(1, 1));
    }

private:
    // The palette in force before the first test.
    QPalette desktopPalette_;
};

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
