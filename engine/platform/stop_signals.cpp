#include "engine/platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t requested = 0;

void recordStopSignal(int signal) {
    requested = signal;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = recordStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the first signal asks, the same one again ends the process.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return requested;
}

}  // namespace engine
