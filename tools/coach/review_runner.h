#pragma once

#include "game_record.h"
#include "review.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QThread;

namespace brammelot::coach {

// The review as the coach reads it: the engine's own types.
using solve::GameReview;
using solve::Range;
using solve::ReviewedMove;
using solve::reviewGame;
using solve::ReviewProgress;

// Runs one review at a time off the GUI thread and hands its snapshots to the
// GUI thread through its signals. A review stopped or replaced says nothing
// more once stop() or start() has returned.
class ReviewRunner : public QObject {
    Q_OBJECT

public:
    explicit ReviewRunner(QObject* parent = nullptr);
    ~ReviewRunner() override;

    // Stops any review still running, then starts one of `game`; from what a
    // stopped review of it found, if `resumed`.
    void start(const GameRecord& game, const GameReview* resumed = nullptr);
    // Interrupts the review and waits for its thread; the review so far is
    // handed to done() as stopped.
    void stop();
    [[nodiscard]] bool running() const;

    // Threads for the search; 0 for one a core.
    int threads = 0;

    // What reviews a game, on the review's thread: reviewGame with a solver
    // of its own, unless a test puts an engine of its making here.
    using Engine = std::function<GameReview(const GameRecord& game, const solve::SolveSettings& settings,
                                            const solve::ReviewUpdate& update, const GameReview* resumed)>;
    Engine engine;

signals:
    // A snapshot of the review so far, on the GUI thread.
    void updated(const brammelot::solve::GameReview& review, const brammelot::solve::ReviewProgress& progress);
    // The review's last word: proven, or stopped with its ranges.
    void done(const brammelot::solve::GameReview& review, bool stopped);

private:
    struct Run;
    void post(Run& run, const GameReview& review, const ReviewProgress& progress);
    void handOver(std::uint64_t id);
    void finish(std::uint64_t id);

    std::unique_ptr<Run> run_;
    std::uint64_t runs_ = 0;
};

} // namespace brammelot::coach
