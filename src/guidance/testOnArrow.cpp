/*
 * Rebuilds the marker's pose from the target each frame, then pins it inside the map's view.
 * Without a camera the pose stands unpinned.
 */
#include "guidance/testOnArrow.h"

#include <algorithm>

namespace game {

GHOSTLINE_REFLECT(testOnArrow, t) {
    t.field("arrow", &testOnArrow::arrow).field("enemy", &testOnArrow::enemy).field("mapCamera", &testOnArrow::mapCamera);
}

void testOnArrow::Update() {
    engine::Transform* marker = arrow;
    engine::Transform* target = enemy;
    if (!marker || !target) return;
    const engine::Vec3 at = target->position();
    // Only the pitch of this turn survives, and it is measured from the marker's position before
    // the move below; yaw and roll come from the target.
    marker->LookAt(*target);
    marker->setPosition({at.x, kMarkerHeight, at.z});
    const engine::Vec3 heading = target->eulerAngles();
    marker->setEulerAngles({marker->eulerAngles().x, heading.y, heading.z});

    const engine::Camera* map = mapCamera;
    if (!map) return;
    engine::Vec3 v = map->WorldToViewportPoint(marker->position());
    v.x = std::clamp(v.x, kEdge, 1 - kEdge);
    v.y = std::clamp(v.y, kEdge, 1 - kEdge);
    // Only x and y were clamped; v.z goes back unchanged, so pinning keeps the marker's depth from
    // the camera.
    marker->setPosition(map->ViewportToWorldPoint(v));
}

}  // namespace game
