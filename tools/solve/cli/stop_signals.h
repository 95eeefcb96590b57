#pragma once

#include <atomic>

namespace brammelot::solve {

// While it lives, the first Ctrl-C (SIGINT) or SIGTERM only asks the search
// to stop, as the time limit would, so the answer so far is still printed; a
// second one ends the program at once, as the system does by default.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    [[nodiscard]] const std::atomic<bool>& stop() const;
    // The signal received, 0 if none.
    [[nodiscard]] int received() const;
};

} // namespace brammelot::solve
