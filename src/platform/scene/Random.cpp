/*
 * Expands one seed into four state words and derives its numbers from them, so the same seed and
 * the same order of calls repeat the same values. value and range take their bits from nextU64,
 * and the Rng functions forward to the current engine's generator.
 */
#include "platform/scene/Random.h"

#include "platform/scene/Engine.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // splitmix advances x on each call and maps distinct inputs to distinct outputs, so the four
    // words cannot all be zero, a state nextU64 could never leave.
    for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**: small, fast, and the same sequence on every platform.
uint64_t Random::nextU64() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(nextU64() >> 40) / 16777215.0f;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (hi <= lo) return lo;
    // Widened first, because hi - lo can exceed the int32_t range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = nextU64();
    while (r >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(r % span));
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

float Rng::value() { return Engine::current().random().value(); }
int32_t Rng::range(int32_t lo, int32_t hi) { return Engine::current().random().range(lo, hi); }
float Rng::range(float lo, float hi) { return Engine::current().random().range(lo, hi); }

}  // namespace engine
