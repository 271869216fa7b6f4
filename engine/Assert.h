// Checks of our own invariants: an index within its fixed table or list, a
// nesting depth that never goes below zero, lists that do not shrink while a
// pass walks them. A failed check is a bug in the engine or the game, never
// bad input (bad input gets a log line and a default, and play goes on): it
// logs "Assert failed: <condition> (<message>) at <file>:<line>" to the log
// and to standard error and aborts.
//
// The checks are on in every build; a build that wants them out configures
// with -DBUBBLE_ASSERTS=OFF, which defines BUBBLE_NO_ASSERTS: the condition
// is then not evaluated at all.
#pragma once

namespace engine {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine

#if defined(BUBBLE_NO_ASSERTS)
#define BUBBLE_ASSERT(cond, message) static_cast<void>(sizeof((cond) ? 1 : 0))
#else
#define BUBBLE_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::engine::assertFailed(#cond, message, __FILE__, __LINE__))
#endif
