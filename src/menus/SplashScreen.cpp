/*
 * Leaves the splash scene by one of two timed sequences started together, neither of which checks
 * on the other. The first loads the menu by name; the later one loads by build index and matters
 * only if this scene is still running by then.
 */
#include "menus/SplashScreen.h"

#include "core/GameNames.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace game {

GHOSTLINE_REFLECT(SplashScreen, t) {}

void SplashScreen::Start() {
    startSequence(DisableSplashScreen(), "DisableSplashScreen");
    startSequence(LoadNextScene(), "LoadNextScene");
}

engine::Sequence SplashScreen::DisableSplashScreen() {
    co_await engine::wait(kHandOverSeconds);
    engine::Engine::current().scenes().loadScene(Scenes::mainMenu);
}

engine::Sequence SplashScreen::LoadNextScene() {
    co_await engine::wait(kFallbackFirstSeconds);
    co_await engine::wait(kFallbackSecondSeconds);
    engine::SceneManager& scenes = engine::Engine::current().scenes();
    const int index = scenes.activeSceneIndex();
    // Index -1 + 1 would be the first scene of the list: the splash itself, started over.
    if (index < 0) {
        engine::Debug::log("SplashScreen: scene '" + scenes.activeSceneName() +
                           "' is not in the build list, so it has no next scene");
        co_return;
    }
    // Reached 15 + 3 = 18 s after the start; from index 0 this loads scene 1.
    scenes.loadScene(index + 1);
}

}  // namespace game
