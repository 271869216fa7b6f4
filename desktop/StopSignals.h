// SIGTERM and SIGINT (Ctrl-C) stop the program between two frames: the
// handler only notes the signal, the frame loop ends after the frame in
// progress and the program shuts down as when its last frame ran, so the
// settings store is closed normally and never left half-written. A second
// signal of either kind, whichever came first, ends the program at once
// (the system's default).
#pragma once

namespace desktop {

// Installs the handlers (before the engine starts, so the windowing library
// keeps them instead of its own).
void installStopSignals();
// The signal that asked the program to stop, 0 while none did.
int stopSignal();
// "SIGTERM", "SIGINT" or "signal N".
const char* stopSignalName(int signal);

}  // namespace desktop
