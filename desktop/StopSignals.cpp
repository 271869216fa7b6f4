#include "StopSignals.h"

#include <csignal>
#include <cstdio>

namespace desktop {

namespace {

volatile std::sig_atomic_t pendingStop = 0;

// Notes the first stop signal and hands both back to the system's default,
// so that a second one of either kind ends the program at once.
extern "C" void noteStopSignal(int signal) {
    if (pendingStop == 0) pendingStop = signal;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGTERM, &fallback, nullptr);
    sigaction(SIGINT, &fallback, nullptr);
}

}  // namespace

void installStopSignals() {
    pendingStop = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    // Each blocks the other while the handler runs: a second signal in that
    // moment waits and then meets the default.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    // No SA_RESTART: a blocking wait returns early.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() { return pendingStop; }

const char* stopSignalName(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    static char other[32];
    std::snprintf(other, sizeof other, "signal %d", signal);
    return other;
}

}  // namespace desktop
