#pragma once
// GuardViewCone: the floor picture of what a guard's eye sweeps (a 120-degree fan out to
// its 20-unit reach), on a child of the guard that carries the fan's Renderer. It turns
// with the guard, so it follows his patrol and his aim; while the guard is out of play
// (Enemy.isDead) it shows `dimMaterial` instead, so a player sees at a glance which
// guards still watch. Presentation only: the eye's ray decides what is seen.
//
// Checks one flag a frame and swaps the material only when the guard's state changes.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace game {

class Enemy;

class GuardViewCone : public engine::Component {
    GHOSTLINE_COMPONENT(GuardViewCone, engine::Component)
public:
    engine::AssetRef<engine::Material> dimMaterial;  ///< out of play (optional: then hidden)

    void Start() override;
    void Update() override;

private:
    engine::Ref<Enemy> guard_;
    const engine::Material* liveMaterial_ = nullptr;
    bool dimmed_ = false;
};

}  // namespace game
