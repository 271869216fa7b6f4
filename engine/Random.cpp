#include "engine/Random.h"

namespace engine {

namespace {
std::mt19937::result_type foldSeed(uint64_t seed) {
    return static_cast<std::mt19937::result_type>(seed ^ (seed >> 32));
}
}  // namespace

Random::Random(uint64_t seed) : gen_(foldSeed(seed)), seed_(seed) {}

Random::~Random() = default;

float Random::rand01() {
    // 24 random bits give every float step of [0, 1) evenly and never 1.
    uint32_t bits = static_cast<uint32_t>(gen_()) >> 8;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

int Random::randInt() { return static_cast<int>(static_cast<uint32_t>(gen_()) >> 1); }

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    gen_.seed(foldSeed(seed));
}

}  // namespace engine
