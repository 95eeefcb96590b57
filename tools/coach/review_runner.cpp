#include "review_runner.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace brammelot::coach {

namespace {

// Snapshots reach the GUI thread no more often than this, but the first and
// the last always do: one that comes sooner waits out the rest of it, with
// any that come after it only the newest shown.
constexpr auto kUpdateEvery = std::chrono::milliseconds(50);

GameReview reviewWithSolver(const GameRecord& game, const solve::SolveSettings& settings,
                            const solve::ReviewUpdate& update, const GameReview* resumed)
{
    solve::Solver solver(settings.tableMegabytes);
    return reviewGame(game.start, game.played, game.movesPerGame, solver, settings, update, resumed);
}

} // namespace

struct ReviewRunner::Run {
    std::uint64_t id = 0;
    std::atomic<bool> interrupt{false};
    std::unique_ptr<QThread> thread;
    std::mutex mutex; // guards result, latest, lastPost and handOverDue
    GameReview result;
    bool done = false; // done() was sent for this run
    // The newest snapshot not yet handed to the GUI thread.
    std::optional<std::pair<GameReview, ReviewProgress>> latest;
    std::chrono::steady_clock::time_point lastPost{};
    bool handOverDue = false; // the GUI thread will take `latest`
};

ReviewRunner::ReviewRunner(QObject* parent) : QObject(parent) {}

ReviewRunner::~ReviewRunner()
{
    // Ended here, before the objects it reports to go; what it queued for
    // this runner is dropped with it.
    if (run_) {
        run_->interrupt.store(true);
        run_->thread->wait();
    }
}

bool ReviewRunner::running() const
{
    return run_ && !run_->done;
}

void ReviewRunner::start(const GameRecord& game, const GameReview* resumed)
{
    stop();
    auto run = std::make_unique<Run>();
    run->id = ++runs_;
    const int searchThreads = threads > 0 ? threads : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // The run outlives its thread: start() and stop() wait for it first.
    Run* r = run.get();
    std::optional<GameReview> earlier;
    if (resumed != nullptr)
        earlier = *resumed;
    const Engine review = engine ? engine : Engine(reviewWithSolver);
    run->thread.reset(QThread::create([this, r, game, searchThreads, review, earlier = std::move(earlier)] {
        solve::SolveSettings settings;
        settings.threads = searchThreads;
        settings.interrupt = &r->interrupt;
        settings.tableMegabytes = solve::tableMegabytesFor(game.movesPerGame);
        GameReview result = review(
            game, settings, [&](const GameReview& so, const ReviewProgress& p) { post(*r, so, p); },
            earlier ? &*earlier : nullptr);
        {
            const std::lock_guard lock(r->mutex);
            r->result = std::move(result);
        }
        QMetaObject::invokeMethod(this, [this, id = r->id] { finish(id); }, Qt::QueuedConnection);
    }));
    run_ = std::move(run);
    run_->thread->start();
}

// Called on the review's thread: the snapshot waits for the GUI thread to
// take it, at once unless one was taken less than kUpdateEvery ago.
void ReviewRunner::post(Run& run, const GameReview& review, const ReviewProgress& progress)
{
    using namespace std::chrono;
    const std::lock_guard lock(run.mutex);
    run.latest.emplace(review, progress);
    if (run.handOverDue)
        return;
    run.handOverDue = true;
    const bool first = run.lastPost == steady_clock::time_point{};
    const auto since = steady_clock::now() - run.lastPost;
    const auto wait = first || since >= kUpdateEvery ? milliseconds(0) : ceil<milliseconds>(kUpdateEvery - since);
    QMetaObject::invokeMethod(
        this, [this, id = run.id, wait] { QTimer::singleShot(wait, this, [this, id] { handOver(id); }); },
        Qt::QueuedConnection);
}

void ReviewRunner::handOver(std::uint64_t id)
{
    if (!run_ || run_->id != id || run_->done)
        return;
    std::optional<std::pair<GameReview, ReviewProgress>> snapshot;
    {
        const std::lock_guard lock(run_->mutex);
        snapshot.swap(run_->latest);
        run_->handOverDue = false;
        run_->lastPost = std::chrono::steady_clock::now();
    }
    if (snapshot)
        emit updated(snapshot->first, snapshot->second);
}

void ReviewRunner::finish(std::uint64_t id)
{
    if (!run_ || run_->id != id || run_->done)
        return;
    run_->thread->wait();
    run_->done = true;
    GameReview result;
    {
        const std::lock_guard lock(run_->mutex);
        result = run_->result;
    }
    // The handler may start another review, which replaces run_.
    const bool stopped = run_->interrupt.load();
    emit done(result, stopped);
}

void ReviewRunner::stop()
{
    if (!run_ || run_->done)
        return;
    run_->interrupt.store(true);
    run_->thread->wait();
    finish(run_->id);
}

} // namespace brammelot::coach
