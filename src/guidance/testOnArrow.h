#pragma once
// testOnArrow: a marker on the overhead map. Every frame it takes the tracked target's
// ground position at the map's marker height (y = -12) and heading, and, when the target
// lies outside the map camera's view, it is pulled back to just inside the edge: each
// viewport coordinate is clamped to 0.01..0.99 on its own, so a target off a corner shows
// in that corner.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace game {

class testOnArrow : public engine::Component {
    GHOSTLINE_COMPONENT(testOnArrow, engine::Component)
public:
    /// World height of the map markers.
    static constexpr float kMarkerHeight = -12;
    /// Viewport margin a pinned marker keeps from the map's edge.
    static constexpr float kEdge = 0.01f;

    engine::Ref<engine::Transform> arrow;      ///< the marker
    engine::Ref<engine::Transform> enemy;      ///< the tracked target
    engine::Ref<engine::Camera> mapCamera;     ///< the overhead map camera

    void Update() override;
};

}  // namespace game
