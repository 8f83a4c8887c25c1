/*
 * Computes a point behind and above the target and moves the camera there, at once in OnEnable and
 * gradually in LateUpdate. Both take the point from wanted and then aim at the target, after
 * moving, because the aim depends on the camera's new position. Without a target both leave the
 * camera alone.
 */
#include "platform/kits/VehicleCamera.h"

#include "platform/scene/Time.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(VehicleCamera, t) {
    t.field("target", &VehicleCamera::target)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("followRate", &VehicleCamera::followRate)
        .validate([](VehicleCamera& c) -> std::string {
            if (!(c.distance > 0)) return "distance: must be above 0";
            if (!(c.followRate > 0)) return "followRate: must be above 0";
            return "";
        });
}

Vec3 VehicleCamera::wanted() const {
    const Transform& t = *target;
    Vec3 ahead = t.forward();
    ahead.y = 0;
    // A vehicle on its nose or tail has no level heading: keep the camera's own.
    if (glm::length(ahead) < 1e-3f) {
        ahead = t.position() - transform().position();
        ahead.y = 0;
    }
    ahead = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    // With the target at the origin heading along +z, distance 8 and height 3.5 give (0, 3.5, -8).
    return t.position() - ahead * distance + Vec3(0, height, 0);
}

void VehicleCamera::OnEnable() {
    if (!target) return;
    transform().setPosition(wanted());
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

void VehicleCamera::LateUpdate() {
    if (!target) return;
    // The exponential makes the easing independent of frame rate: at rate 4, a 0.02 s frame closes
    // about 7.7% of the gap, and two 0.01 s frames close the same share.
    const float k = 1 - std::exp(-followRate * Time::deltaTime());
    const Vec3 at = transform().position();
    transform().setPosition(at + (wanted() - at) * k);
    transform().LookAt(target->position() + Vec3(0, lookHeight, 0));
}

}  // namespace engine
