#include "platform/core/QuitSignals.h"

#include <atomic>
#include <csignal>

#include <signal.h>

namespace korvath {

namespace {

// Written by the handler, so it must be lock-free to be async-signal-safe.
std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction previous[2];
bool caught = false;

void Record(int signal) { receivedSignal.store(signal, std::memory_order_relaxed); }

} // namespace

void QuitSignals::Catch() {
    if (caught) return;
    struct sigaction action {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    // The handler runs once: the next signal finds the default action again,
    // so a stop that hangs can still be forced.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
    caught = true;
}

int QuitSignals::received() { return receivedSignal.load(std::memory_order_relaxed); }

int QuitSignals::ExitCode() {
    const int signal = received();
    return signal ? 128 + signal : 0;
}

void QuitSignals::Release() {
    if (caught)
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    caught = false;
    receivedSignal.store(0);
}

} // namespace korvath
