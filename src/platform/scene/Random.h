#pragma once
// The engine's one random generator. Everything random in the game draws from it, so a
// run with the same seed (ghostline-sim --seed N) replays exactly. Our own distribution
// code keeps results identical across standard libraries.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t nextU64();
    /// Uniform in [0, 1].
    float value();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t range(int32_t minInclusive, int32_t maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

private:
    uint64_t seed_ = 1;
    uint64_t s_[4] = {};
};

/// Draws from the current engine's generator.
namespace Rng {
float value();
int32_t range(int32_t minInclusive, int32_t maxExclusive);
float range(float minInclusive, float maxInclusive);
}  // namespace Rng

}  // namespace engine
