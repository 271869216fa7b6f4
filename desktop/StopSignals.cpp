#include "StopSignals.h"

#include <csignal>
#include <cstdio>

namespace desktop {

namespace {

volatile std::sig_atomic_t pendingStop = 0;

extern "C" void noteStopSignal(int signal) { pendingStop = signal; }

}  // namespace

void installStopSignals() {
    pendingStop = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking wait returns early. SA_RESETHAND: the second
    // signal is not caught.
    action.sa_flags = SA_RESETHAND;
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
