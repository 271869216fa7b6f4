/*
 * Every reading derives from now(), which returns the stored time when fixed_ is set and the
 * system time otherwise.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

Clock::Clock(double startSeconds, bool fixed) : fixedNow_(startSeconds), fixed_(fixed) {}

Clock::~Clock() = default;

double Clock::now() const {
    if (fixed_) return fixedNow_;
    using namespace std::chrono;
    auto us = duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(us) / 1e6;
}

int64_t Clock::wholeSeconds() const { return static_cast<int64_t>(std::floor(now())); }

int64_t Clock::microseconds() const {
    double t = now();
    double frac = t - std::floor(t);
    auto us = static_cast<int64_t>(std::llround(frac * 1e6));
    // A fraction such as 0.9999997 rounds to 1000000, which would belong to the next second while
    // wholeSeconds still floors to this one, so it is held at 999999.
    if (us >= 1000000) us = 999999;
    if (us < 0) us = 0;
    return us;
}

void Clock::set(double seconds) {
    fixed_ = true;
    fixedNow_ = seconds;
}

void Clock::advance(double dt) {
    if (fixed_) fixedNow_ += dt;
}

}  // namespace engine
