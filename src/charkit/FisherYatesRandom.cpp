/*
 * Keeps a permutation of 0 .. len-1 and walks through it one entry per call, reshuffling whenever
 * the position is back at 0.
 */
#include "charkit/FisherYatesRandom.h"

#include "platform/scene/Random.h"

#include <utility>

namespace game {

GHOSTLINE_REFLECT_RECORD(FisherYatesRandom, t) {
    t.field("randomIndices", &FisherYatesRandom::randomIndices)
        .field("randomIndex", &FisherYatesRandom::randomIndex)
        .field("prevValue", &FisherYatesRandom::prevValue);
}

void FisherYatesRandom::shuffle(int32_t len) {
    for (int32_t j = 0; j < len - 1; ++j) {
        // Each slot swaps with itself or a later one, so the indices stay a permutation: with len
        // 4 and j 1, b is 1, 2 or 3.
        int32_t b = engine::Rng::range(j, len);
        if (b != j) std::swap(randomIndices[static_cast<size_t>(j)], randomIndices[static_cast<size_t>(b)]);
    }
}

int32_t FisherYatesRandom::Next(int32_t len) {
    if (len < 2) return 0;
    if (static_cast<int32_t>(randomIndices.size()) != len) {
        randomIndices.resize(static_cast<size_t>(len));
        for (int32_t i = 0; i < len; ++i) randomIndices[static_cast<size_t>(i)] = i;
    }
    // A shorter list than before may leave the position past its end: start a new pass.
    if (randomIndex < 0 || randomIndex >= len) randomIndex = 0;
    if (randomIndex == 0) {
        shuffle(len);
        // At most nine reshuffles follow the first, so the loop ends even if the last value keeps
        // landing in front.
        for (int tries = 1; tries < 10 && randomIndices[0] == prevValue; ++tries) shuffle(len);
    }
    int32_t result = randomIndices[static_cast<size_t>(randomIndex)];
    randomIndex = randomIndex + 1 == len ? 0 : randomIndex + 1;
    prevValue = result;
    return result;
}

}  // namespace game
