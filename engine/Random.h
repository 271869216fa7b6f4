// The random source: one per runtime, seeded from the configuration so that
// test runs and scripted runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed);
    ~Random();

    // A float in [0, 1): never 1.
    float rand01();
    // A non-negative integer in [0, kRandMax].
    int randInt();
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    static constexpr int kRandMax = 0x7FFFFFFF;

private:
    std::mt19937 gen_;
    uint64_t seed_;
};

}  // namespace engine
