// (being written) Random
#pragma once
#include <memory>
#include <string>
#include "engine/Runtime.h"
namespace engine {
class Random {
public:
    explicit Random(uint64_t seed);
    ~Random();
};
}  // namespace engine
