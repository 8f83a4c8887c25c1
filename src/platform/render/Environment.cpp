/*
 * Names the sky, ambient, fog and exposure fields for reflection, checks their ranges, and keeps
 * the component listed in the engine's RenderWorld from OnEnable until OnDisable.
 */
#include "platform/render/Environment.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"

namespace engine {

GHOSTLINE_REFLECT(Environment, t) {
    t.field("skyTopColor", &Environment::skyTopColor)
        .field("skyHorizonColor", &Environment::skyHorizonColor)
        .field("skyGroundColor", &Environment::skyGroundColor)
        .field("ambientSkyColor", &Environment::ambientSkyColor)
        .field("ambientGroundColor", &Environment::ambientGroundColor)
        .field("ambientIntensity", &Environment::ambientIntensity)
        .field("fogDensity", &Environment::fogDensity)
        .field("exposure", &Environment::exposure)
        .validate([](Environment& e) -> std::string {
            // The tests are negated so that NaN, which fails every comparison, is refused along
            // with negative numbers.
            if (!(e.ambientIntensity >= 0)) return "ambientIntensity: must be 0 or more";
            if (!(e.fogDensity >= 0)) return "fogDensity: must be 0 or more";
            if (!(e.exposure > 0)) return "exposure: must be above 0";
            return "";
        });
}

void Environment::OnEnable() { gameObject().engine().subsystem<RenderWorld>().add(*this); }
// Uses findSubsystem and a null check, so disabling does nothing when the engine has no
// RenderWorld.
void Environment::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
