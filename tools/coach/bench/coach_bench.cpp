// How fast the coach answers, against what it is measured by:
//   start to a shown window, against a bare Qt window and one showing a label
//   (the median of runs of this program itself in each role, on the platform
//   the environment names);
//   the first full table after opening a saved game; the proven review, against
//   brammelot-solve --review of the same file and the coach's review runner
//   alone (no window), taken in turns so that a busy machine weighs on all
//   three alike, as medians of REVIEWS turns.
// Usage: brammelot-coach-bench SOLVE FILE [RUNS [REVIEWS]]
//        brammelot-coach-bench --shown bare|label|coach   (one start, for the timing above)
#include "coach_window.h"
#include "review_runner.h"
#include "figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <variant>
#include <vector>

namespace {

// Quits on the first paint of the window: it is on screen.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

int showOnce(int argc, char* argv[], const QString& what)
{
    QApplication application(argc, argv);
    FirstPaint painted;
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("coach.ini")), QSettings::IniFormat);
    std::unique_ptr<QWidget> window;
    if (what == QStringLiteral("coach"))
        window = std::make_unique<brammelot::coach::CoachWindow>(settings);
    else if (what == QStringLiteral("label"))
        window = std::make_unique<QLabel>(QStringLiteral("Brammelot"));
    else
        window = std::make_unique<QWidget>();
    window->installEventFilter(&painted);
    window->show();
    return QApplication::exec();
}

double medianStart(const QString& self, const QString& what, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.start(self, {QStringLiteral("--shown"), what});
        process.waitForFinished(60000);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--shown")
        return showOnce(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc < 3) {
        std::fputs("usage: brammelot-coach-bench SOLVE FILE [RUNS]\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    const QString solve = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;

    const QString self = QCoreApplication::applicationFilePath();
    const double bare = medianStart(self, QStringLiteral("bare"), runs);
    const double label = medianStart(self, QStringLiteral("label"), runs);
    const double coach = medianStart(self, QStringLiteral("coach"), runs);
    // A window that draws a text loads the fonts, which a bare one never does.
    std::printf("start to a shown window: bare Qt %.1f ms, one label %.1f ms, coach %.1f ms: %.2fx the bare "
                "window, %.2fx the label (median of %d)\n",
                bare, label, coach, coach / bare, coach / label, runs);
    std::fflush(stdout);

    const int reviews = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    auto read = brammelot::coach::openGame(file.toStdString());
    if (!std::holds_alternative<brammelot::coach::GameRecord>(read))
        return 1;
    const auto game = std::get<brammelot::coach::GameRecord>(read);
    std::vector<double> cliTimes;
    std::vector<double> runnerTimes;
    std::vector<double> coachTimes;
    double firstTable = 0;
    bool proven = true;
    for (int turn = 0; turn < reviews; ++turn) {
        QElapsedTimer clock;
        clock.start();
        QProcess cli;
        cli.start(solve, {QStringLiteral("--review"), file});
        cli.waitForFinished(-1);
        cliTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);

        // The review as the window runs it, with no window to show it.
        brammelot::coach::ReviewRunner runner;
        bool runnerDone = false;
        QObject::connect(&runner, &brammelot::coach::ReviewRunner::done, [&](const brammelot::solve::GameReview& r, bool) {
            runnerDone = true;
            proven = proven && r.proven();
        });
        clock.restart();
        runner.start(game);
        while (!runnerDone)
            QTest::qWait(5);
        runnerTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);

        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("coach.ini")), QSettings::IniFormat);
        brammelot::coach::CoachWindow window(settings);
        window.show();
        clock.restart();
        if (!window.openFile(file))
            return 1;
        const auto tableFull = [&] {
            const QTableWidget& table = window.table();
            for (int row = 0; row < table.rowCount(); ++row) {
                for (const int col : {3, 4}) {
                    if (!table.item(row, col) || table.item(row, col)->text().toStdString() == brammelot::analysis::kOpen)
                        return false;
                }
            }
            return table.rowCount() > 0;
        };
        while (!tableFull())
            QTest::qWait(1);
        if (turn == 0)
            firstTable = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        while (window.reviewRunning())
            QTest::qWait(5);
        coachTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        proven = proven && window.review().proven();
        std::printf("turn %d: command line %.2f s, runner alone %.2f s, coach window %.2f s\n", turn + 1,
                    cliTimes.back(), runnerTimes.back(), coachTimes.back());
        std::fflush(stdout);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("first full table: %.3f s\n", firstTable);
    std::printf("proven review, median of %d: command line %.2f s, runner alone %.2f s (%.2fx), coach window %.2f s "
                "(%.2fx the command line's)%s\n",
                reviews, median(cliTimes), median(runnerTimes), median(runnerTimes) / median(cliTimes),
                median(coachTimes), median(coachTimes) / median(cliTimes), proven ? "" : "; some ended unproven");
    return 0;
}
