#pragma once
// PhysicsSettings: a scene's physics set-up, applied to the 3D world when it is enabled
// (at scene load). Place at most one per scene; later ones override earlier ones.
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

/// Two layers, by name ("Default", "Ignore Raycast", or a name the game defined), that
/// pass through each other.
struct LayerPair {
    GHOSTLINE_RECORD(LayerPair)
    std::string a;
    std::string b;
};

class PhysicsSettings final : public Component {
    GHOSTLINE_COMPONENT(PhysicsSettings, Component)
public:
    Vec3 gravity{0, -9.81f, 0};  ///< world units per second squared
    bool queriesHitTriggers = true;
    std::vector<LayerPair> ignoredCollisions;

    void OnEnable() override;
};

}  // namespace engine
