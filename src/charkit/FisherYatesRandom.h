#pragma once
// FisherYatesRandom: hands out clip indices in shuffled passes, so within a pass every clip
// plays once, and a new pass avoids starting with the clip that ended the last one. Draws
// come from the engine's seeded generator, so a seeded run replays the same order.
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <vector>

namespace game {

struct FisherYatesRandom {
    std::vector<int32_t> randomIndices;
    int32_t randomIndex = 0;  ///< next position; 0 starts a new pass with a reshuffle
    int32_t prevValue = -1;   ///< the index handed out last

    /// The next index in 0 .. len-1 (0 when len is below 2).
    int32_t Next(int32_t len);
    GHOSTLINE_RECORD(FisherYatesRandom)

private:
    void shuffle(int32_t len);
};

}  // namespace game
