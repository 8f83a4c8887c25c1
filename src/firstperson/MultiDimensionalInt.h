#pragma once
// MultiDimensionalInt: one entry of the first-person kit's wave list of non-player
// characters (counts, loads, delays and templates per wave). Scene data only: nothing of
// the game reads it.
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct MultiDimensionalInt {
    std::vector<int32_t> NpcCounts;
    std::vector<int32_t> NpcLoads;
    std::vector<float> NpcDelay;
    std::vector<engine::Ref<engine::GameObject>> NpcTypes;

    GHOSTLINE_RECORD(MultiDimensionalInt)
};

}  // namespace game
