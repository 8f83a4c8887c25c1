/*
 * Registers the component's fields and click operations by name, then serves two scene changes.
 * Both handlers play the click before asking for the load, and Update sends the back key through
 * the same handler as the menu button, so the two exits cannot drift apart.
 */
#include "charkit/TrainingLevel.h"

#include "core/ButtonClick.h"
#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace game {

GHOSTLINE_REFLECT(TrainingLevel, t) {
    t.field("audionSource", &TrainingLevel::audionSource)
        .field("backKeyLeaves", &TrainingLevel::backKeyLeaves)
        .op("Training_Button_OnClick", &TrainingLevel::Training_Button_OnClick)
        .op("Home_Button_OnClick", &TrainingLevel::Home_Button_OnClick);
}

void TrainingLevel::Training_Button_OnClick() {
    playButtonClick(audionSource);
    gameObject().engine().scenes().loadScene("Training");
}

void TrainingLevel::Home_Button_OnClick() {
    playButtonClick(audionSource);
    // Set before the load, so that the menu scene opens on its main menu and not on level
    // selection.
    GameConstants::goToHome = true;
    gameObject().engine().scenes().loadScene(Scenes::mainMenu);
}

void TrainingLevel::Update() {
    if (backKeyLeaves && engine::Input::backKeyDown()) Home_Button_OnClick();
}

}  // namespace game
