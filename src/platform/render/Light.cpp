/*
 * Describes a light's fields for reflection with their allowed ranges, and adds the light to the
 * engine's RenderWorld while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"

namespace engine {

GHOSTLINE_REFLECT(Light, t) {
    t.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .validate([](Light& l) -> std::string {
            // Written as negated comparisons so that a NaN is refused too.
            if (!(l.intensity >= 0)) return "intensity: must be 0 or more";
            if (!(l.range > 0)) return "range: must be above 0";
            if (!(l.spotAngle > 0 && l.spotAngle <= 179)) return "spotAngle: must be above 0 and at most 179";
            return "";
        });
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { gameObject().engine().subsystem<RenderWorld>().add(*this); }
// When no RenderWorld is found there is no list to leave, so nothing is done.
void Light::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
