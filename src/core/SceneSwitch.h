#pragma once
// SceneSwitch: loads a scene by name, by itself after a delay or when a button asks.
// The stand-in splash and menu scenes use it until the real menus exist: the splash
// hands over to "MainMenu", the menu's level buttons start "GamePlay" on a level.
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class SceneSwitch : public engine::Component {
    GHOSTLINE_COMPONENT(SceneSwitch, engine::Component)
public:
    /// The scene to load (a name of assets/scenes, in the build list or not).
    std::string sceneName;
    /// Scaled seconds after the first frame until the scene loads by itself; below 0
    /// (the default) it loads only when asked.
    float loadAfter = -1;

    void Start() override;
    /// Loads `sceneName` at the end of this frame.
    void Load();
    /// Sets GameConstants::LevelNo to `level` (1 to 10; others are refused with a log
    /// line) and loads `sceneName`.
    void PlayLevel(int32_t level);

private:
    engine::Sequence LoadLater();
};

}  // namespace game
