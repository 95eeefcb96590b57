#include "form_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using brammelot::testing::closeFailureBox;
using brammelot::testing::Form;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot read " + path.toUtf8() + ")";
    return file.readAll();
}

} // namespace

// "Save" pressed in the window: the file it writes, and its failure.
class SaveTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Brammelot")); }

    // After three moves the file holds their three lines and seven empty ones,
    // named after the score, and the game is untouched.
    void saveAfterMoves()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Form f;
        f.form.Edit1->setText(dir.path() + "/");
        for (const char* square : {"E7", "C9", "E3", "E1", "D3", "A3"})
            f.click(square);
        QCOMPARE(f.form.Label2->caption(), std::string("13"));
        const auto box = closeFailureBox([&] { QTest::mouseClick(f.form.Button2, Qt::LeftButton); });
        QVERIFY(!box.shown);

        const QByteArray expected = "E7 C9 5 \r\nE3 E1 1 \r\nD3 A3 7 \r\n"
                                    "   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n   \r\n";
        QCOMPARE(contentsOf(dir.filePath("bm13.txt")), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bm13.txt"});
        QCOMPARE(f.form.game().MoveNumber, 4);
        QCOMPARE(f.form.Label2->caption(), std::string("13"));
    }

    // Saving with a stone picked leaves the pick pending: the next square is
    // its target.
    void saveKeepsPick()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Form f;
        f.form.Edit1->setText(dir.path() + "/");
        f.click("E7");
        QTest::mouseClick(f.form.Button2, Qt::LeftButton);
        QVERIFY(QFile::exists(dir.filePath("bm0.txt")));
        QVERIFY(f.form.game().StonePicked);
        QCOMPARE(f.form.Label4->caption(), std::string("E7"));
        QCOMPARE(f.form.Label5->caption(), std::string("naar"));
        f.click("C9");
        QCOMPARE(f.form.StringGrid1->cell(3, 9), std::string("1"));
        QCOMPARE(f.form.Label2->caption(), std::string("5"));
    }

    // A save into a missing folder shows the failure box with the name as
    // built and a full stop, creates nothing, and play goes on.
    void failingSave()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Form f;
        const QString path = dir.path() + "/missing/";
        f.form.Edit1->setText(path);
        f.click("E7");
        f.click("C9");
        const auto box = closeFailureBox([&] { QTest::mouseClick(f.form.Button2, Qt::LeftButton); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Brammelot"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, "Cannot create file " + path + "bm5.txt.");
        QVERIFY(QDir(dir.path()).isEmpty());

        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.click("E3");
        f.click("E1");
        QCOMPARE(f.form.Label2->caption(), std::string("6"));
        QCOMPARE(f.form.StringGrid2->cell(1, 2), std::string("E3"));
    }

    // The default save path names no folder here; pressing Save by Enter
    // reports it and changes nothing.
    void defaultPathByEnter()
    {
        Form f;
        f.form.Button2->setFocus();
        const auto box = closeFailureBox([&] { QTest::keyClick(f.form.Button2, Qt::Key_Return); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("Cannot create file c:\\windows\\desktop\\brammelot\\results\\bm0.txt."));
    }
};

QTEST_MAIN(SaveTest)
#include "save_test.moc"
