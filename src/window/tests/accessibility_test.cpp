// The window as assistive technology reads it, on the offscreen platform with
// accessibility switched on: the controls, the two grids as tables, and what
// is told while the player plays.
#include "form_fixture.h"

#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <map>

using brammelot::testing::Form;

namespace {

// A cell read as a screen reader says it, headers first: E7 "1".
QString reading(QAccessibleInterface* iface)
{
    QString headers;
    if (QAccessibleTableCellInterface* cell = iface->tableCellInterface()) {
        headers = cell->columnHeaderCells().value(0)->text(QAccessible::Name)
                  + cell->rowHeaderCells().value(0)->text(QAccessible::Name) + ' ';
    }
    return headers + '"' + iface->text(QAccessible::Name) + '"';
}

// What is told of the current cell and of texts, as it is told.
QStringList told;

void hear(QAccessibleEvent* event)
{
    static const std::map<QAccessible::Event, QString> kinds = {
        {QAccessible::Focus, "Focus"},
        {QAccessible::SelectionAdd, "SelectionAdd"},
        {QAccessible::SelectionRemove, "SelectionRemove"},
        {QAccessible::NameChanged, "NameChanged"},
    };
    const auto kind = kinds.find(event->type());
    if (kind != kinds.end() && event->object() != nullptr)
        told << kind->second + ' ' + event->object()->objectName() + ' ' + reading(event->accessibleInterface());
}

QAccessibleInterface* accessibleOf(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr)
        qFatal("no accessible interface");
    return iface;
}

QAccessibleTableInterface* tableOf(QWidget* grid)
{
    QAccessibleTableInterface* table = accessibleOf(grid)->tableInterface();
    if (table == nullptr)
        qFatal("%s is no table", qPrintable(grid->objectName()));
    return table;
}

// The field's cell interface of a square by name: "E7" is table row 6, column 4.
QAccessibleInterface* square(Form& f, const char* name)
{
    return tableOf(f.form.StringGrid1)->cellAt(name[1] - '1', name[0] - 'A');
}

// Runs steps separated by ';': "click E7", "key Down", "key Tab".
void play(Form& f, const QString& steps)
{
    static const std::map<QString, Qt::Key> keys = {
        {"Down", Qt::Key_Down}, {"Right", Qt::Key_Right}, {"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab}};
    for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(' ', Qt::SkipEmptyParts);
        if (words.at(0) == "click")
            f.click(qPrintable(words.at(1)));
        else
            QTest::keyClick(QApplication::focusWidget(), keys.at(words.at(1)));
        // The current cell's focus is told once Qt has told the grid's.
        QCoreApplication::processEvents();
    }
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Brammelot"));
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform == nullptr)
            QSKIP("this platform has no accessibility");
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(hear);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // The window offers the controls the player sees, in creation order; the
    // hidden line buffer of the save is not among them.
    void windowOffersWhatIsShown()
    {
        Form f;
        QAccessibleInterface* window = accessibleOf(&f.form);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Brammelot"));
        QStringList offered;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(window->indexOfChild(child), i);
            QCOMPARE(child->parent(), window);
            offered << child->object()->objectName();
        }
        QCOMPARE(offered, QStringList({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "StringGrid1",
                                       "StringGrid2", "Button1", "Button2", "Edit1"}));
        QCOMPARE(window->indexOfChild(accessibleOf(f.form.Memo1)), -1);
        const QPoint memo = f.form.Memo1->mapToGlobal(QPoint(2, 2));
        QCOMPARE(window->childAt(memo.x(), memo.y()), nullptr);
    }

    // Each control has a role, the text it shows as its name (a label's name
    // follows its caption) and what it is as its description.
    void controls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("value");
        const int label = QAccessible::StaticText;
        QTest::newRow("Label1") << "Label1" << label << "Van" << "From" << "";
        QTest::newRow("Label2") << "Label2" << label << "0" << "Score" << "";
        QTest::newRow("Label3") << "Label3" << label << "Punten:" << "Points caption" << "";
        QTest::newRow("Label4") << "Label4" << label << "" << "Picked stone" << "";
        QTest::newRow("Label5") << "Label5" << label << "" << "To" << "";
        QTest::newRow("Label6") << "Label6" << label << "Save path:" << "Save path caption" << "";
        QTest::newRow("StringGrid1") << "StringGrid1" << int(QAccessible::Table) << "Field" << "" << "";
        QTest::newRow("StringGrid2") << "StringGrid2" << int(QAccessible::Table) << "Move log" << "" << "";
        QTest::newRow("Button1") << "Button1" << int(QAccessible::Button) << "Reset" << "" << "";
        QTest::newRow("Button2") << "Button2" << int(QAccessible::Button) << "Save" << "" << "";
        QTest::newRow("Edit1") << "Edit1" << int(QAccessible::EditableText) << "Save path" << ""
                               << "c:\\windows\\desktop\\brammelot\\results\\";
    }
    void controls()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, value);
        Form f;
        QAccessibleInterface* iface = accessibleOf(f.form.findChild<QWidget*>(control));
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->text(QAccessible::Value), value);
    }

    // Both grids are tables of the cells below and right of their headers;
    // every cell of the grid is a child, row by row, header cells included.
    void tables_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("columnHeaders");
        QTest::addColumn<QStringList>("rowHeaders");
        QTest::addColumn<QString>("corner");
        QTest::newRow("field") << "StringGrid1" << QString("A B C D E F G H I").split(' ')
                               << QString("1 2 3 4 5 6 7 8 9").split(' ') << "";
        QTest::newRow("move log") << "StringGrid2" << QString("Van Naar Ptn").split(' ')
                                  << QString("1 2 3 4 5 6 7 8 9 10").split(' ') << "Zet";
    }
    void tables()
    {
        QFETCH(QString, grid);
        QFETCH(QStringList, columnHeaders);
        QFETCH(QStringList, rowHeaders);
        QFETCH(QString, corner);
        Form f;
        auto* widget = f.form.findChild<brammelot::StringGrid*>(grid);
        QAccessibleInterface* iface = accessibleOf(widget);
        QAccessibleTableInterface* table = tableOf(widget);
        const int cols = int(columnHeaders.size());
        const int rows = int(rowHeaders.size());
        QCOMPARE(table->columnCount(), cols);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(iface->childCount(), (cols + 1) * (rows + 1));
        QCOMPARE(iface->child(0)->text(QAccessible::Name), corner);
        QCOMPARE(iface->child(0)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->cellAt(rows, 0), nullptr);
        QCOMPARE(table->cellAt(0, cols), nullptr);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                QAccessibleTableCellInterface* place = cell->tableCellInterface();
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), iface);
                QCOMPARE(place->table(), iface);
                QCOMPARE(place->rowIndex(), r);
                QCOMPARE(place->columnIndex(), c);
                QCOMPARE(iface->indexOfChild(cell), (r + 1) * (cols + 1) + c + 1);
                QCOMPARE(iface->child((r + 1) * (cols + 1) + c + 1), cell);
                QCOMPARE(cell->text(QAccessible::Name),
                         QString::fromStdString(widget->cell(c + 1, r + 1)));
                const QPoint centre = cell->rect().center();
                QCOMPARE(iface->childAt(centre.x(), centre.y()), cell);
                QCOMPARE(place->columnHeaderCells().value(0)->text(QAccessible::Name), columnHeaders.at(c));
                QCOMPARE(place->rowHeaderCells().value(0)->text(QAccessible::Name), rowHeaders.at(r));
                QCOMPARE(place->columnHeaderCells().value(0)->role(), QAccessible::ColumnHeader);
                QCOMPARE(place->rowHeaderCells().value(0)->role(), QAccessible::RowHeader);
            }
        }
        QCOMPARE(table->columnDescription(cols - 1), columnHeaders.back());
        QCOMPARE(table->rowDescription(rows - 1), rowHeaders.back());
    }

    // The current cell is the one selected cell, and the focused one while its
    // grid has the focus; a key press and a click move both.
    void currentCell()
    {
        Form f;
        QAccessibleInterface* field = accessibleOf(f.form.StringGrid1);
        const auto isCurrent = [](QAccessibleInterface* cell, bool focused) {
            return cell->state().selected && cell->tableCellInterface()->isSelected()
                   && cell->state().focused == focused;
        };
        QVERIFY(isCurrent(square(f, "A1"), true));
        QVERIFY(!square(f, "B1")->state().selected && !square(f, "B1")->state().focused);
        QVERIFY(square(f, "B1")->state().selectable && square(f, "B1")->state().focusable);
        QVERIFY(isCurrent(tableOf(f.form.StringGrid2)->cellAt(0, 0), false));
        QCOMPARE(field->focusChild(), square(f, "A1"));

        play(f, "key Right");
        QVERIFY(isCurrent(square(f, "B1"), true));
        QVERIFY(!square(f, "A1")->state().selected && !square(f, "A1")->state().focused);
        QCOMPARE(tableOf(f.form.StringGrid1)->selectedCells(), QList<QAccessibleInterface*>({square(f, "B1")}));
        QCOMPARE(field->focusChild(), square(f, "B1"));

        play(f, "click E7");
        QVERIFY(isCurrent(square(f, "E7"), true));
        QCOMPARE(square(f, "E7")->text(QAccessible::Name), QStringLiteral("1"));

        play(f, "key Tab");
        QVERIFY(isCurrent(square(f, "E7"), false));
        QCOMPARE(field->focusChild(), nullptr);
        QVERIFY(isCurrent(tableOf(f.form.StringGrid2)->cellAt(0, 0), true));
    }

    // What is told, in order, as the player plays: a changed label or cell
    // text as a name change, the current cell as a selection and a focus.
    void toldWhilePlaying_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("an arrow key") << "" << "key Down"
                                      << QStringList({R"(SelectionRemove StringGrid1 A1 "")",
                                                      R"(SelectionAdd StringGrid1 A2 "")",
                                                      R"(Focus StringGrid1 A2 "")"});
        QTest::newRow("a pick") << "" << "click E7"
                                << QStringList({R"(NameChanged Label4 "E7")", R"(NameChanged Label5 "naar")",
                                                R"(SelectionRemove StringGrid1 A1 "")",
                                                R"(SelectionAdd StringGrid1 E7 "1")",
                                                R"(Focus StringGrid1 E7 "1")"});
        QTest::newRow("a move") << "click E7" << "click C9"
                                << QStringList({R"(NameChanged Label4 "")", R"(NameChanged Label5 "")",
                                                R"(NameChanged StringGrid1 D8 "")",
                                                R"(NameChanged StringGrid1 C9 "1")",
                                                R"(NameChanged StringGrid1 E7 "")", R"(NameChanged Label2 "5")",
                                                R"(NameChanged StringGrid2 Van1 "E7")",
                                                R"(NameChanged StringGrid2 Naar1 "C9")",
                                                R"(NameChanged StringGrid2 Ptn1 "5")",
                                                R"(SelectionRemove StringGrid1 E7 "")",
                                                R"(SelectionAdd StringGrid1 C9 "1")",
                                                R"(Focus StringGrid1 C9 "1")"});
        QTest::newRow("a click on the current square") << "" << "click A1" << QStringList();
        QTest::newRow("Tab to the move log") << "" << "key Tab"
                                             << QStringList({R"(Focus StringGrid2 "Move log")",
                                                             R"(Focus StringGrid2 Van1 "")"});
        QTest::newRow("back to the field") << "click E7; key Tab" << "key Backtab"
                                           << QStringList({R"(Focus StringGrid1 "Field")",
                                                           R"(Focus StringGrid1 E7 "1")"});
    }
    void toldWhilePlaying()
    {
        QFETCH(QString, before);
        QFETCH(QString, steps);
        QFETCH(QStringList, expected);
        Form f;
        play(f, before);
        told.clear();
        play(f, steps);
        QCOMPARE(told, expected);
    }

    // Writing a cell its own text again tells nothing.
    void sameTextTellsNothing()
    {
        Form f;
        told.clear();
        f.form.StringGrid1->setCell(4, 8, "5");
        f.form.StringGrid1->setCell(1, 1, "");
        QCOMPARE(told, QStringList());
        f.form.StringGrid1->setCell(1, 1, "x");
        QCOMPARE(told, QStringList({R"(NameChanged StringGrid1 A1 "x")"}));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
