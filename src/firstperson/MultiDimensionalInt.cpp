/*
 * Registers the four per-wave lists of a plain record by name, so that reflection can reach them;
 * it has no other behaviour.
 */
#include "firstperson/MultiDimensionalInt.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(MultiDimensionalInt, t) {
    t.field("NpcCounts", &MultiDimensionalInt::NpcCounts)
        .field("NpcLoads", &MultiDimensionalInt::NpcLoads)
        .field("NpcDelay", &MultiDimensionalInt::NpcDelay)
        .field("NpcTypes", &MultiDimensionalInt::NpcTypes);
}

}  // namespace game
