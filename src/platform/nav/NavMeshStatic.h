#pragma once
// NavMeshStatic: marks its object and the objects below it as static geometry for the
// navigation mesh, whatever the NavMeshSurface collects. With `walkable` false the
// geometry only blocks (agents walk around it but never on it).
#include "platform/scene/Component.h"

namespace engine {

class NavMeshStatic final : public Component {
    GHOSTLINE_COMPONENT(NavMeshStatic, Component)
public:
    bool walkable = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
