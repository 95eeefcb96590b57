// Draws the coach's pictures for the README: a saved game's proven review at
// the window's own size and at 1280x800, a move with the played and the better
// move marked, and a step of its best line. Run on the offscreen platform, so
// every run draws the same window whatever the desktop.
// Usage: brammelot-coach-pictures GAME FOLDER
#include "coach_window.h"
#include "field_panel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

using brammelot::coach::CoachWindow;

bool save(CoachWindow& window, QSize size, const QString& path)
{
    window.resize(size);
    // The field fits itself to the window after the layouts have run: grabbed
    // once it has stopped changing.
    QSize field;
    do {
        field = window.field().size();
        QTest::qWait(300);
    } while (window.field().size() != field);
    // No alpha channel, and zlib's best: the smallest file that keeps every pixel.
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (!picture.save(path, "PNG", 0)) {
        std::fprintf(stderr, "brammelot-coach-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %dx%d\n", qPrintable(path), size.width(), size.height());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: brammelot-coach-pictures GAME FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    QTemporaryDir home;
    QSettings settings(home.filePath(QStringLiteral("coach.ini")), QSettings::IniFormat);
    CoachWindow window(settings);
    window.show();
    if (!window.openFile(QString::fromLocal8Bit(argv[1])))
        return 1;
    // Proven, so each picture shows figures that no longer change.
    if (!QTest::qWaitFor([&] { return !window.reviewRunning(); }, 30 * 60 * 1000))
        return 1;
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QSize opened = window.size();
    window.selectMove(1);
    // As a player reading the table sees it: the field's cursor shows only while the field has the focus.
    window.table().setFocus();
    if (!save(window, opened, folder.filePath(QStringLiteral("coach.png")))
        || !save(window, QSize(1280, 800), folder.filePath(QStringLiteral("coach-1280.png"))))
        return 1;
    window.selectLineStep(2);
    return save(window, opened, folder.filePath(QStringLiteral("coach-line.png"))) ? 0 : 1;
}
