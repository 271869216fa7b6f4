// Threads of the engine's own (the picture decoders, the sound loader) are
// started while a SignalsBlocked lives, so that they keep every signal
// blocked: a stop signal is then always handled on the main thread and never
// runs on a worker at the same moment.
#pragma once

#include <csignal>

namespace engine {

// Blocks every signal in the calling thread while it lives, then restores the
// caller's mask.
class SignalsBlocked {
public:
    SignalsBlocked();
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace engine
