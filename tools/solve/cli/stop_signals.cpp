#include "stop_signals.h"

#include <csignal>

namespace brammelot::solve {
namespace {

// Lock-free atomics are safe to touch from a signal handler.
std::atomic<bool> stopAsked{false};
std::atomic<int> lastSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

struct sigaction previousInt, previousTerm;

extern "C" void onStopSignal(int number)
{
    lastSignal.store(number);
    stopAsked.store(true);
    // Back to the default after one: the second signal ends the program.
    // (sigaction is safe in a handler; SA_RESETHAND does not fit sa_flags' int.)
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(number, &byDefault, nullptr);
}

void install(int number, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, &previous);
}

} // namespace

StopSignals::StopSignals()
{
    stopAsked.store(false);
    lastSignal.store(0);
    install(SIGINT, previousInt);
    install(SIGTERM, previousTerm);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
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
