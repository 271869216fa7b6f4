// The wall clock. With a fixed clock (tests, scripted runs) time starts at a
// given moment and moves only when told to (the runtime advances it by the
// frame time after each frame); otherwise it reads the system clock.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    Clock(double startSeconds, bool fixed);
    ~Clock();

    // Seconds since the epoch.
    double now() const;
    // Whole seconds since the epoch.
    int64_t wholeSeconds() const;
    // The microseconds within the current second (0 .. 999999).
    int64_t microseconds() const;

    // Sets a fixed clock to `seconds` (a real clock is switched to fixed).
    void set(double seconds);
    // Moves a fixed clock forward (no effect on a real clock).
    void advance(double dt);
    bool isFixed() const { return fixed_; }

private:
    double fixedNow_;
    bool fixed_;
};

}  // namespace engine
