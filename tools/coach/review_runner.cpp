#include "review_runner.h"

#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace brammelot::coach {

namespace {

// Snapshots reach the GUI thread no more often than this, but the first and
// the last always do.
constexpr auto kUpdateEvery = std::chrono::milliseconds(50);

} // namespace

struct ReviewRunner::Run {
    std::uint64_t id = 0;
    std::atomic<bool> interrupt{false};
    std::unique_ptr<QThread> thread;
    std::mutex mutex; // guards result
    GameReview result;
    bool done = false; // done() was sent for this run
    std::chrono::steady_clock::time_point lastPost{};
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
    run->thread.reset(QThread::create([this, r, game, searchThreads, earlier = std::move(earlier)] {
        solve::SolveSettings settings;
        settings.threads = searchThreads;
        settings.interrupt = &r->interrupt;
        settings.tableMegabytes = solve::tableMegabytesFor(game.movesPerGame);
        solve::Solver solver(settings.tableMegabytes);
        GameReview review = reviewGame(game.start, game.played, game.movesPerGame, solver, settings,
                                       [&](const GameReview& so, const ReviewProgress& p) { post(*r, so, p); },
                                       earlier ? &*earlier : nullptr);
        {
            const std::lock_guard lock(r->mutex);
            r->result = std::move(review);
        }
        QMetaObject::invokeMethod(this, [this, id = r->id] { finish(id); }, Qt::QueuedConnection);
    }));
    run_ = std::move(run);
    run_->thread->start();
}

// Called on the review's thread.
void ReviewRunner::post(Run& run, const GameReview& review, const ReviewProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    const bool first = run.lastPost == std::chrono::steady_clock::time_point{};
    if (!first && now - run.lastPost < kUpdateEvery)
        return;
    run.lastPost = now;
    QMetaObject::invokeMethod(
        this,
        [this, id = run.id, review, progress] {
            if (run_ && run_->id == id && !run_->done)
                emit updated(review, progress);
        },
        Qt::QueuedConnection);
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
