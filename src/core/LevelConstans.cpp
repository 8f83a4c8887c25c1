/*
 * Exposes the two per-level target arrays as static fields; the component has no instance fields.
 */
#include "core/LevelConstans.h"

#include "platform/scene/StaticFields.h"

namespace game {

GHOSTLINE_REFLECT(LevelConstans, t) {}

GHOSTLINE_STATIC_FIELDS(LevelConstans, s) {
    s.field("totalKills", &LevelConstans::totalKills).field("totalCarToDestroy", &LevelConstans::totalCarToDestroy);
}

}  // namespace game
