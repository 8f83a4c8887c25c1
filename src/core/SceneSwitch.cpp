/*
 * Requests a scene load by name, with three ways in: the delayed sequence from Start, a direct
 * Load, and PlayLevel, which selects a level first.
 */
#include "core/SceneSwitch.h"

#include "core/GameConstants.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace game {

GHOSTLINE_REFLECT(SceneSwitch, t) {
    t.field("sceneName", &SceneSwitch::sceneName)
        .field("loadAfter", &SceneSwitch::loadAfter)
        .op("Load", &SceneSwitch::Load)
        .op("PlayLevel", &SceneSwitch::PlayLevel)
        .validate([](SceneSwitch& s) -> std::string { return s.sceneName.empty() ? "sceneName: must name a scene" : ""; });
}

void SceneSwitch::Start() {
    // A delay of 0 still goes through the sequence; only negative values turn automatic loading
    // off.
    if (loadAfter >= 0) startSequence(LoadLater(), "loadLater");
}

engine::Sequence SceneSwitch::LoadLater() {
    co_await engine::wait(loadAfter);
    Load();
}

void SceneSwitch::Load() { engine::Engine::current().scenes().loadScene(sceneName); }

void SceneSwitch::PlayLevel(int32_t level) {
    if (level < 1 || level > 10) {
        engine::Debug::log("SceneSwitch: no level " + std::to_string(level) + " (1 to 10)");
        return;
    }
    // Must precede Load, because the gameplay scene's components read LevelNo as they start.
    GameConstants::LevelNo = level;
    Load();
}

}  // namespace game
