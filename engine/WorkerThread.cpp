/*
 * Swaps the calling thread's signal mask for a full one and back, so guards nest.
 */
#include "engine/WorkerThread.h"

namespace engine {

SignalsBlocked::SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous_);
}

SignalsBlocked::~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace engine
