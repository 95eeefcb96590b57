#include "stop_signals.h"

#include <csignal>

// Windows has no sigaction; its C runtime's signal() hands Ctrl-C (as SIGINT)
// to the handler and puts the default back before it does, so a second Ctrl-C
// ends the program, as on POSIX.
namespace brammelot::solve {
namespace {

std::atomic<bool> stopAsked{false};
std::atomic<int> lastSignal{0};

using Handler = void (*)(int);
Handler previousInt = SIG_DFL;
Handler previousTerm = SIG_DFL;

extern "C" void onStopSignal(int number)
{
    lastSignal.store(number);
    stopAsked.store(true);
}

} // namespace

StopSignals::StopSignals()
{
    stopAsked.store(false);
    lastSignal.store(0);
    previousInt = std::signal(SIGINT, onStopSignal);
    previousTerm = std::signal(SIGTERM, onStopSignal);
}

StopSignals::~StopSignals()
{
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

const std::atomic<bool>& StopSignals::stop() const
{
    return stopAsked;
}

int StopSignals::received() const
{
    return lastSignal.load();
}

} // namespace brammelot::solve
