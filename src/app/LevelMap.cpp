#include "app/LevelMap.h"

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace {
constexpr float kMargin = 1.04f;   // a thin border round the outer walls
constexpr float kHeadroom = 20;    // the eye this far above the level's highest point
// The levels lie side by side, 60 units apart: a piece farther than half that from its
// level's centre is not part of the place (a stray prop must not shrink the map).
constexpr float kReach = 30;
}  // namespace

LevelMap::Framing LevelMap::frame(const engine::Bounds& bounds, float aspect) {
    Framing f;
    const engine::Vec3 top = bounds.max();
    f.position = {bounds.center.x, top.y + kHeadroom, bounds.center.z};
    // Half the picture's height must hold half the level's depth (z) and, divided by the
    // aspect, half its width (x).
    const float halfDepth = std::max(bounds.extents.z, 0.5f);
    const float halfWidth = std::max(bounds.extents.x, 0.5f);
    f.orthographicSize = std::max(halfDepth, halfWidth / std::max(aspect, 0.01f)) * kMargin;
    f.farClip = top.y - bounds.min().y + 2 * kHeadroom;
    return f;
}

bool LevelMap::update(engine::Engine& engine) {
    if (placed_) return true;
    engine::GameObject* level = engine.find("Levels/Level" + std::to_string(level_));
    if (!level || !level->activeInHierarchy()) return false;

    // The level's solid pieces (floor, walls, buildings, props) under its object, within
    // its area: what it draws may reach farther (a guard's view fan is a wide flat quad).
    const engine::Vec3 centre = level->transform().position();
    bool any = false;
    engine::Vec3 lo(0), hi(0);
    for (const engine::Collider* c : level->getComponentsInChildren<engine::Collider>()) {
        if (!c->enabled() || c->isTrigger) continue;
        engine::Vec3 min, max;
        c->worldBounds(min, max);
        const engine::Vec3 mid = (min + max) * 0.5f;
        if (std::abs(mid.x - centre.x) > kReach || std::abs(mid.z - centre.z) > kReach) continue;
        lo = any ? glm::min(lo, min) : min;
        hi = any ? glm::max(hi, max) : max;
        any = true;
    }
    if (!any) return false;
    engine::Bounds bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};

    auto& world = engine.subsystem<engine::RenderWorld>();
    float top = 0;
    for (engine::Camera* c : world.cameras()) top = std::max(top, c->depth);
    const engine::Camera* player = world.mainCamera();

    engine::GameObject* eye = engine.createObject("LevelMapCamera");
    auto* camera = eye->addComponent<engine::Camera>();
    camera->orthographic = true;
    camera->depth = top + 1;
    camera->backgroundColor = {0.06f, 0.07f, 0.09f, 1};
    // The world as the player's camera sees it (without the corner map's own markers).
    if (player) camera->cullingMask = player->cullingMask;
    const engine::Display& display = engine.subsystem<engine::Display>();
    const float aspect = static_cast<float>(display.width()) / static_cast<float>(std::max(display.height(), 1));
    const Framing f = frame(bounds, aspect);
    camera->orthographicSize = f.orthographicSize;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = f.farClip;
    eye->transform().setPosition(f.position);
    // Pitched straight down with no yaw: +z (north) is up in the picture, +x to the right.
    eye->transform().setEulerAngles({90, 0, 0});
    placed_ = true;
    return true;
}

}  // namespace app
