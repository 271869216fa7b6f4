#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text = format("Assert failed: %s (%s) at %s:%d", condition, message, file, line);
    // The run's log (and its file) first; standard error too when the log
    // keeps off it, so that the reason is never lost.
    Runtime* r = Runtime::current();
    if (r) r->log().write(text);
    if (!r || !r->log().writesToStderr()) std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
