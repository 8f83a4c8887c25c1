/*
 * Filters the steps reported by the feet and plays each remaining one on the surface chosen by
 * name.
 */
#include "charkit/FootstepDispatcher.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(FootstepDispatcher, t) {
    t.field("surfaces", &FootstepDispatcher::surfaces)
        .field("defaultSurface", &FootstepDispatcher::defaultSurface)
        .op("StepOnMesh", &FootstepDispatcher::StepOnMesh);
}

const AudioSurface* FootstepDispatcher::surfaceFor(std::string_view reported) const {
    for (const auto& s : surfaces)
        if (s && s->matches(reported)) return s.get();
    return defaultSurface.get();
}

void FootstepDispatcher::StepOnMesh(const FootStepObject& step) {
    engine::ObjectId foot = step.sender ? step.sender->id() : engine::ObjectId{};
    if (foot == lastFoot_) return;
    // The foot is noted before the lookup, so a silent step counts too: left, left, right passes
    // the first and third.
    lastFoot_ = foot;
    if (const AudioSurface* s = surfaceFor(step.name)) s->PlayRandomClip(step);
}

}  // namespace game
