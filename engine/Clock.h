// (being written) Clock
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class Clock {
public:
    Clock(double startSeconds, bool fixed);
    ~Clock();
};
}  // namespace engine
