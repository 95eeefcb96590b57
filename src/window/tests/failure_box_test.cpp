/*
 * Checks how an exception thrown in a handler becomes a message to the player, from the wording to
 * the state of the window afterwards. The wording is tested directly through failureText. The
 * other tests run a handler through deliverGuarded inside closeFailureBox, which reports whether a
 * box appeared and what it showed. They then look at the form again, to see that the handler's
 * changes remain, that play continues and that a drag under way has stopped.
 */
#include "failure_box.h"
#include "form_fixture.h"
#include "handler_guard.h"

#include <QTest>

#include <stdexcept>
#include <string>

using brammelot::testing::closeFailureBox;
using brammelot::testing::Form;

class FailureBoxTest : public QObject {
    Q_OBJECT

private slots:
    // A full stop is added exactly when the last character's code is above '.'.
    void text_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("letter") << QByteArray("Cannot create file a") << QByteArray("Cannot create file a.");
        QTest::newRow("digit") << QByteArray("Error 42") << QByteArray("Error 42.");
        QTest::newRow("colon") << QByteArray("Path:") << QByteArray("Path:.");
        QTest::newRow("question") << QByteArray("Why?") << QByteArray("Why?.");
        // The slash is 0x2F and the full stop 0x2E, so this is the lowest code that still gains a
        // full stop.
        QTest::newRow("slash, just above") << QByteArray("c:/x/") << QByteArray("c:/x/.");
        // The last byte is 0xA9. It counts as above '.' when read as unsigned, whereas as a signed
        // char it would be negative and gain nothing.
        QTest::newRow("non-ASCII last byte") << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa9.");
        QTest::newRow("full stop") << QByteArray("Done.") << QByteArray("Done.");
        QTest::newRow("exclamation") << QByteArray("Stop!") << QByteArray("Stop!");
        QTest::newRow("bracket") << QByteArray("f(x)") << QByteArray("f(x)");
        QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
        QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
        QTest::newRow("quote") << QByteArray("say \"x\"") << QByteArray("say \"x\"");
        QTest::newRow("space") << QByteArray("trailing ") << QByteArray("trailing ");
        // There is no last character to look at, so an empty message must stay empty.
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void text()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(brammelot::failureText(message.toStdString())), shown);
    }

    // A failing handler reaches the player in the modal box; afterwards the
    // window plays on with the state the handler left.
    void boxFromFailingHandler_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("gains a full stop") << "Cannot create file x" << "Cannot create file x.";
        QTest::newRow("keeps its full stop") << "Disk full." << "Disk full.";
        QTest::newRow("keeps its bang") << "Oops!" << "Oops!";
        QTest::newRow("markup stays text") << "<b>bold</b>" << "<b>bold</b>.";
        QTest::newRow("empty") << "" << "";
    }
    void boxFromFailingHandler()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Form f;
        // Starts as true so that the false checked later must come from deliverGuarded and not
        // from the initial value.
        bool ranToEnd = true;
        const auto box = closeFailureBox([&] {
            ranToEnd = brammelot::deliverGuarded(&f.form, [&] {
                // The caption is changed before the throw, so the later check for "12" shows that
                // the failure does not roll it back.
                f.form.Label2->setCaption("12");
                throw std::runtime_error(message.toStdString());
            });
        });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Brammelot"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, shown);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!ranToEnd);
        // Nothing the handler did is undone, and the game goes on.
        QCOMPARE(f.form.Label2->caption(), std::string("12"));
        // The modal box took the activation away, so the window has to be active again before the
        // click that proves the game still responds.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.click("E7");
        QCOMPARE(f.form.Label4->caption(), std::string("E7"));
    }

    void noBoxWhenHandlerSucceeds()
    {
        Form f;
        // Starts as false, the opposite of the expected result, so a handler that reports success
        // must have set it.
        bool ranToEnd = false;
        const auto box = closeFailureBox([&] { ranToEnd = brammelot::deliverGuarded(&f.form, [] {}); });
        QVERIFY(ranToEnd);
        QVERIFY(!box.shown);
    }

    // A failure during a drag ends the drag: moving on selects nothing more.
    void failureCancelsDrag()
    {
        Form f;
        // The button is pressed and not released, so the failure happens in the middle of a drag.
        QTest::mousePress(f.form.StringGrid1, Qt::LeftButton, {}, f.centre(2, 2));
        const auto box = closeFailureBox(
            [&] { brammelot::deliverGuarded(&f.form, [] { throw std::runtime_error("x"); }); });
        QVERIFY(box.shown);
        // The press may already have recorded a selection. Clearing here means that the count
        // covers only the move and the release after the failure.
        f.selections.clear();
        QTest::mouseMove(f.form.StringGrid1, f.centre(3, 2));
        QTest::mouseRelease(f.form.StringGrid1, Qt::LeftButton, {}, f.centre(3, 2));
        QCOMPARE(f.selections.size(), 0U);
    }
};

QTEST_MAIN(FailureBoxTest)
#include "failure_box_test.moc"
