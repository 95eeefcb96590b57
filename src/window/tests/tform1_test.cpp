#include "form_fixture.h"
#include "memory_game.h"
#include "move_log.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <string>
#include <vector>

using brammelot::MemoryCaption;
using brammelot::MemoryGrid;
using brammelot::testing::Form;

namespace {

MemoryGrid copyOf(const brammelot::StringGrid& grid)
{
    MemoryGrid copy(grid.colCount(), grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c)
            copy.setCell(c, r, grid.cell(c, r));
    }
    return copy;
}

// The same game on in-memory controls, labels as the form description sets them.
using CoreGame = brammelot::MemoryGame;

// Everything the player can see of the game matches the core's game.
void compareWithCore(const Form& f, const CoreGame& core)
{
    QVERIFY(copyOf(*f.form.StringGrid1) == core.field);
    QVERIFY(copyOf(*f.form.StringGrid2) == core.log);
    QCOMPARE(f.form.Label1->caption(), core.fromCaption.caption());
    QCOMPARE(f.form.Label2->caption(), core.scoreCaption.caption());
    QCOMPARE(f.form.Label4->caption(), core.pickedCaption.caption());
    QCOMPARE(f.form.Label5->caption(), core.toCaption.caption());
    QCOMPARE(f.form.game().MoveNumber, core.game.MoveNumber);
    QCOMPARE(f.form.game().StonePicked, core.game.StonePicked);
}

// Ten legal moves in selection order, with a few selections in between that
// end a pick without a move.
const std::vector<const char*> kGame = {
    "E7", "C9", "E3", "E1", "D3", "D1", "D3", "A3", "F7", "F9", "C4", "A6", "F3", "F3",
    "F3", "I6", "G8", "I8", "B6", "D8", "A1", "C6", "F3", "H7", "E4",
};

// Form1, and the window being built, when a text of the field is first told to
// have changed: during construction only FormCreate writes one.
struct {
    bool seen = false;
    QWidget* window = nullptr;
    TForm1* form1 = nullptr;
} atFirstFieldText;

void seeFieldWritten(QAccessibleEvent* event)
{
    if (atFirstFieldText.seen || event->type() != QAccessible::NameChanged || event->object() == nullptr
        || event->object()->objectName() != QStringLiteral("StringGrid1"))
        return;
    atFirstFieldText = {true, static_cast<QWidget*>(event->object())->window(), Form1};
}

} // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Brammelot")); }

    // The window opens titled, placed and sized as designed, with the field
    // focused, both current cells on (1, 1) and no selection made.
    void startState()
    {
        Form f;
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Brammelot"));
        QCOMPARE(f.form.frameGeometry().topLeft(), QPoint(203, 128));
        QCOMPARE(f.form.geometry().size(), QSize(454, 355));
        // Scaled as a whole on a high-density screen (the test runs at several factors).
        const qreal scale = f.form.devicePixelRatioF();
        QCOMPARE(f.form.grab().size(), (QSizeF(454, 355) * scale).toSize());
        // The border holds the size by a resize step from it larger than any
        // screen, not by a maximum size, which would take maximise away.
        QCOMPARE(f.form.minimumSize(), QSize(454, 355));
        QCOMPARE(f.form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(f.form.windowHandle()->baseSize(), QSize(454, 355));
        QVERIFY(f.form.windowHandle()->sizeIncrement().boundedTo(QSize(16384, 16384)) == QSize(16384, 16384));
        const Qt::WindowFlags flags = f.form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(QApplication::focusWidget(), f.form.StringGrid1);
        QCOMPARE(f.current(), QPoint(1, 1));
        QCOMPARE(f.form.StringGrid2->col(), 1);
        QCOMPARE(f.form.StringGrid2->row(), 1);
        QVERIFY(f.selections.empty());
        QCOMPARE(f.form.Label1->caption(), std::string("Van"));
        QCOMPARE(f.form.Label2->caption(), std::string("0"));
        QCOMPARE(f.form.Label3->caption(), std::string("Punten:"));
        QCOMPARE(f.form.Label4->caption(), std::string());
        QCOMPARE(f.form.Label5->caption(), std::string());
        QCOMPARE(f.form.Label6->caption(), std::string("Save path:"));
        QCOMPARE(f.form.Edit1->text(), QStringLiteral("c:\\windows\\desktop\\brammelot\\results\\"));
        QVERIFY(!f.form.Memo1->isVisible());
        QCOMPARE(f.form.Memo1->toPlainText(), QString());
        compareWithCore(f, CoreGame{});
    }

    // Every control where the design puts it, in its font, named or (a label,
    // whose name is its caption) described for assistive tools; the controls
    // are created in the design's order.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // labels: size from their text
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const QString serif = QStringLiteral("Times New Roman");
        const QString window = QStringLiteral("MS Sans Serif");
        QTest::newRow("Label1") << "Label1" << QRect(24, 296, 0, 0) << serif << 19 << true;
        QTest::newRow("Label2") << "Label2" << QRect(96, 328, 0, 0) << serif << 19 << true;
        QTest::newRow("Label3") << "Label3" << QRect(24, 328, 0, 0) << serif << 19 << true;
        QTest::newRow("Label4") << "Label4" << QRect(72, 288, 0, 0) << serif << 19 << true;
        QTest::newRow("Label5") << "Label5" << QRect(120, 288, 0, 0) << serif << 19 << true;
        QTest::newRow("Label6") << "Label6" << QRect(8, 0, 0, 0) << serif << 16 << false;
        QTest::newRow("StringGrid1") << "StringGrid1" << QRect(8, 24, 263, 265) << serif << 16 << true;
        QTest::newRow("StringGrid2") << "StringGrid2" << QRect(288, 24, 153, 257) << window << 11 << false;
        QTest::newRow("Button1") << "Button1" << QRect(368, 312, 73, 25) << serif << 19 << true;
        QTest::newRow("Button2") << "Button2" << QRect(296, 312, 65, 25) << serif << 19 << true;
        QTest::newRow("Memo1") << "Memo1" << QRect(144, 328, 129, 17) << window << 11 << false;
        QTest::newRow("Edit1") << "Edit1" << QRect(72, 0, 201, 21) << window << 11 << false;
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        Form f;
        auto* control = f.form.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (!geometry.size().isEmpty())
            QCOMPARE(control->size(), geometry.size());
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        const bool label = qobject_cast<QLabel*>(control) != nullptr;
        QVERIFY(!(label ? control->accessibleDescription() : control->accessibleName()).isEmpty());
    }
    void creationOrder()
    {
        Form f;
        QStringList names;
        for (QObject* child : f.form.children()) {
            if (child->isWidgetType())
                names << child->objectName();
        }
        QCOMPARE(names, QStringList({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "StringGrid1",
                                     "StringGrid2", "Button1", "Button2", "Memo1", "Edit1"}));
    }

    // Tab goes round the five visible controls that take the focus, passing
    // over the hidden Memo1; Shift+Tab goes the other way.
    void tabOrder()
    {
        Form f;
        const QList<QWidget*> forward = {f.form.StringGrid2, f.form.Button1, f.form.Button2, f.form.Edit1,
                                         f.form.StringGrid1};
        for (QWidget* next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        const QList<QWidget*> backward = {f.form.Edit1, f.form.Button2, f.form.Button1, f.form.StringGrid2,
                                          f.form.StringGrid1};
        for (QWidget* next : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QVERIFY(f.selections.empty());
    }

    // A whole game played by clicks shows, after every click, exactly what the
    // core's game shows for the same squares; after the tenth move clicks change
    // nothing, and "Reset" starts over as the core does.
    void gamePlayedByClicks()
    {
        Form f;
        CoreGame core;
        for (const char* square : kGame) {
            f.click(square);
            core.game.select(square[0] - 'A' + 1, square[1] - '0');
            compareWithCore(f, core);
            if (QTest::currentTestFailed())
                QFAIL(square);
        }
        QCOMPARE(f.form.game().MoveNumber, 11);
        QVERIFY(f.form.Label2->caption() != "0");

        f.click("E4");
        f.click("B2");
        compareWithCore(f, core);

        QTest::mouseClick(f.form.Button1, Qt::LeftButton);
        core.game.reset();
        compareWithCore(f, core);
        QCOMPARE(f.form.StringGrid2->cell(3, 0), std::string("Punten"));
        // Writing every cell on "Reset" selected nothing.
        QCOMPARE(f.selections.size(), kGame.size() + 2);
    }

    // Labels take their text's size, left and top edges staying put; an empty
    // label keeps one line's height and a space's width.
    void labelsFollowCaptions()
    {
        Form f;
        auto* score = f.form.Label2;
        const QRect zero = score->geometry();
        score->setCaption("125");
        const QRect wide = score->geometry();
        score->setCaption("7");
        const QRect narrow = score->geometry();
        QCOMPARE(wide.topLeft(), QPoint(96, 328));
        QCOMPARE(narrow.topLeft(), QPoint(96, 328));
        QVERIFY(wide.width() > 2 * zero.width());
        QCOMPARE(narrow.width(), zero.width()); // digits are equally wide
        QCOMPARE(wide.height(), zero.height());

        auto* name = f.form.Label4;
        const QRect empty = name->geometry();
        f.click("E7");
        const QRect picked = name->geometry();
        QCOMPARE(name->caption(), std::string("E7"));
        QCOMPARE(picked.topLeft(), QPoint(72, 288));
        QVERIFY(picked.width() > empty.width());
        QVERIFY(empty.width() > 0);
        QCOMPARE(picked.height(), empty.height());
        f.click("E6");
        QCOMPARE(name->geometry(), empty);
        QCOMPARE(f.form.Label5->geometry().size(), empty.size());
    }

    // A focused button is pressed by Space and by Enter.
    void buttonByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void buttonByKeyboard()
    {
        QFETCH(int, key);
        Form f;
        f.click("E7");
        f.click("C9");
        QCOMPARE(f.form.StringGrid2->cell(1, 1), std::string("E7"));
        f.form.Button1->setFocus();
        QTest::keyClick(f.form.Button1, static_cast<Qt::Key>(key));
        QCOMPARE(f.form.StringGrid2->cell(1, 1), std::string());
        QCOMPARE(f.form.Label2->caption(), std::string("0"));
    }

    // Typing into either grid changes no text of the game.
    void typingChangesNothing()
    {
        Form f;
        f.click("E7");
        const MemoryGrid field = copyOf(*f.form.StringGrid1);
        const MemoryGrid log = copyOf(*f.form.StringGrid2);
        for (QWidget* grid : {static_cast<QWidget*>(f.form.StringGrid1), static_cast<QWidget*>(f.form.StringGrid2)}) {
            grid->setFocus();
            QTest::keyClicks(grid, "12 ab");
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(grid, Qt::Key_Delete);
            QTest::keyClick(grid, Qt::Key_Backspace);
            QTest::keyClick(grid, Qt::Key_Return);
        }
        QVERIFY(copyOf(*f.form.StringGrid1) == field);
        QVERIFY(copyOf(*f.form.StringGrid2) == log);
        QCOMPARE(f.form.Label4->caption(), std::string("E7"));
    }

    // Form1 names the window while it exists, set by the window itself, and
    // already while FormCreate writes the field's first text.
    void form1NamesTheWindow()
    {
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform == nullptr)
            QSKIP("this platform tells no accessibility events, by which the test sees FormCreate");
        QCOMPARE(Form1, nullptr);
        {
            platform->setActive(true);
            const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(seeFieldWritten);
            TForm1 form;
            QAccessible::installUpdateHandler(previous);
            platform->setActive(false);
            QVERIFY(atFirstFieldText.seen);
            QCOMPARE(atFirstFieldText.window, static_cast<QWidget*>(&form));
            QCOMPARE(atFirstFieldText.form1, &form);
            QCOMPARE(Form1, &form);
        }
        QCOMPARE(Form1, nullptr);
    }

    // Closing the window with a stone picked asks nothing.
    void closesWithoutQuestion()
    {
        Form f;
        f.click("E7");
        QVERIFY(f.form.close());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!f.form.isVisible());
    }
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
