// The review runner between an engine and the GUI thread: what the engine
// knows reaches the window soon, however close its snapshots come.
#include "review_runner.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace brammelot;
using namespace brammelot::coach;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A snapshot told apart by its score.
GameReview snapshot(int score)
{
    GameReview review;
    review.score = score;
    return review;
}

} // namespace

class ReviewRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void lastSnapshotShownThoughTheEngineFallsSilent();
};

// Two snapshots 10 ms apart, then nothing until stopped, as in a long proof:
// the second is shown within 0.2 s, not held back until the review ends.
void ReviewRunnerTest::lastSnapshotShownThoughTheEngineFallsSilent()
{
    ReviewRunner runner;
    std::atomic<Clock::rep> secondPosted{0};
    runner.engine = [&](const GameRecord&, const solve::SolveSettings& settings, const solve::ReviewUpdate& update,
                        const GameReview*) {
        update(snapshot(1), {});
        std::this_thread::sleep_for(10ms);
        update(snapshot(2), {});
        secondPosted.store(Clock::now().time_since_epoch().count());
        while (!settings.interrupt->load())
            std::this_thread::sleep_for(1ms);
        return snapshot(3);
    };
    std::vector<int> shown;
    Clock::time_point secondShown{};
    QObject::connect(&runner, &ReviewRunner::updated, [&](const GameReview& review) {
        shown.push_back(review.score);
        if (review.score == 2)
            secondShown = Clock::now();
    });
    std::vector<int> done;
    QObject::connect(&runner, &ReviewRunner::done, [&](const GameReview& review) { done.push_back(review.score); });
    runner.start(GameRecord{Board::starting(), {}, 10});
    QTRY_VERIFY_WITH_TIMEOUT(secondShown != Clock::time_point{}, 2000);
    const Clock::time_point posted{Clock::duration(secondPosted.load())};
    QVERIFY2(secondShown - posted < 200ms,
             qPrintable(QStringLiteral("shown %1 ms after it came")
                            .arg(std::chrono::duration_cast<std::chrono::milliseconds>(secondShown - posted).count())));
    // A GUI thread slower than the engine takes only the newest snapshot.
    QVERIFY(shown == std::vector<int>({1, 2}) || shown == std::vector<int>{2});
    QVERIFY(runner.running());
    runner.stop();
    QCOMPARE(done, std::vector<int>{3});
}

QTEST_MAIN(ReviewRunnerTest)
#include "review_runner_test.moc"
