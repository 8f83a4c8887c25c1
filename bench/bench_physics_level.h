#pragma once
// The level the physics and navigation benchmarks share: a 100 x 100 floor and 100 boxes
// of 1 to 4 units scattered and turned at random (seed 12345). `scale` widens it: a floor
// of side 100 * scale with as many boxes a square unit (scale 1 is the shared level).
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <random>

namespace benchlevel {

inline void buildBoxLevel(engine::Engine& e, float scale = 1) {
    using namespace engine;
    GameObject* floor = e.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {100 * scale, 1, 100 * scale};
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> size(1, 4), at(-48 * scale, 48 * scale), yaw(0, 360);
    const auto boxes = static_cast<int>(100 * scale * scale + 0.5f);
    for (int i = 0; i < boxes; ++i) {
        GameObject* g = e.createObject("Box");
        Vec3 s{size(rng), size(rng), size(rng)};
        g->transform().setPosition({at(rng), s.y / 2, at(rng)});
        g->transform().setRotation(math::angleAxis(yaw(rng), {0, 1, 0}));
        g->addComponent<BoxCollider>()->size = s;
    }
}

}  // namespace benchlevel
