/*
 * Runs the level-selection panel, from choosing a level to loading the mission. A level button
 * changes only currentSelectedLevel and the preview; Select compares that choice with
 * currentUnlock_level, then either shows the locked dialog or copies it to GameConstants::LevelNo
 * and starts the loading sequence. From then on loading_ blocks Select and Back, so the load is
 * started once and the main menu cannot return over it. Level numbers start at 1, while the lists
 * are indexed from 0.
 */
#include "menus/LevelSelectionScript.h"
#include "core/ButtonClick.h"

#include "core/CheckCount.h"
#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/ObjectSwitch.h"
#include "menus/MainMenuScript.h"
#include "platform/input/Input.h"
#include "platform/kits/AdsService.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"

#include <string>

namespace game {

GHOSTLINE_REFLECT(LevelSelectionScript, t) {
    t.field("mainMenu_Camera", &LevelSelectionScript::mainMenu_Camera)
        .field("LS_UI", &LevelSelectionScript::LS_UI)
        .field("MM_UI", &LevelSelectionScript::MM_UI)
        .field("lockedDialog", &LevelSelectionScript::lockedDialog)
        .field("selectedLevel_Image", &LevelSelectionScript::selectedLevel_Image)
        .field("allLevel_Images", &LevelSelectionScript::allLevel_Images)
        .field("audionSource", &LevelSelectionScript::audionSource)
        .field("Loading", &LevelSelectionScript::Loading)
        .field("loadingDots", &LevelSelectionScript::loadingDots)
        .field("loadingBar", &LevelSelectionScript::loadingBar)
        .field("currentUnlock_level", &LevelSelectionScript::currentUnlock_level)
        .field("HighLighter", &LevelSelectionScript::HighLighter)
        .field("HightLighterPosition", &LevelSelectionScript::HightLighterPosition)
        .field("currentSelectedLevel", &LevelSelectionScript::currentSelectedLevel)
        .op("LevelNumber_Selected", &LevelSelectionScript::LevelNumber_Selected)
        .op("Select_Button_OnClick", &LevelSelectionScript::Select_Button_OnClick)
        .op("Back_Button_OnClick", &LevelSelectionScript::Back_Button_OnClick)
        .op("Ok_Button_OnClick", &LevelSelectionScript::Ok_Button_OnClick)
        .validate([](LevelSelectionScript& s) {
            // The first error in list order is returned. The pictures and highlighter places need
            // one entry per level because they are looked up by level number.
            for (const std::string& e :
                 {checkCount("allLevel_Images", s.allLevel_Images.size(), GameConstants::kLevelCount),
                  checkCount("HightLighterPosition", s.HightLighterPosition.size(), GameConstants::kLevelCount),
                  checkCount("loadingDots", s.loadingDots.size(), kDots, true)})
                if (!e.empty()) return e;
            return std::string();
        });
}

void LevelSelectionScript::Start() {
    hide(lockedDialog);
    engine::SettingsStore& store = engine::Engine::current().settings();
    // A stored value of 0 or below is raised to 1; higher progress is left as it is.
    if (store.getInt(Keys::unlockLevel) <= 0) store.setInt(Keys::unlockLevel, 1);
    currentUnlock_level = GameConstants::kLevelCount;
    engine::Debug::log("unlock Level Number: " + std::to_string(currentUnlock_level));
    // The static LevelNo outlives a scene change, so the panel opens on the level chosen last.
    currentSelectedLevel = GameConstants::LevelNo;
    engine::Debug::log("current Level Number: " + std::to_string(currentSelectedLevel));
    hightlightPosition(currentSelectedLevel);
    ChangeLevelImage(currentSelectedLevel);
}

void LevelSelectionScript::Update() {
    // Shares the button's path, so the back key is ignored during loading as well.
    if (engine::Input::backKeyDown()) Back_Button_OnClick();
}

// Levels above currentUnlock_level can be selected and previewed too; the lock is enforced only in
// Select_Button_OnClick.
void LevelSelectionScript::LevelNumber_Selected(int32_t pressedButton) {
    playButtonClick(audionSource);
    engine::Debug::log("Pressed Button Number: " + std::to_string(pressedButton));
    currentSelectedLevel = pressedButton;
    hightlightPosition(pressedButton);
    ChangeLevelImage(pressedButton);
}

void LevelSelectionScript::hightlightPosition(int32_t levelNumber) {
    // Level 1 uses entry 0. Without a place object the highlighter stays where it was.
    engine::GameObject* place = entry(HightLighterPosition, levelNumber - 1);
    if (HighLighter && place) HighLighter->transform().setPosition(place->transform().position());
}

void LevelSelectionScript::ChangeLevelImage(int32_t levelNumber) {
    if (!selectedLevel_Image) return;
    // With no picture for the level, the previous sprite remains.
    if (auto picture = entry(allLevel_Images, levelNumber - 1)) selectedLevel_Image->sprite = picture;
    engine::Transform& preview = selectedLevel_Image->transform();
    // Only the first child is switched. If currentUnlock_level were 3, it would be hidden for
    // level 3 and shown for level 4.
    if (!preview.children().empty())
        preview.children().front()->gameObject().SetActive(levelNumber > currentUnlock_level);
}

void LevelSelectionScript::Select_Button_OnClick() {
    // Tested before the advertisement call, so a second press during loading requests no further
    // interstitial.
    if (loading_) return;
    engine::Ads::showInterstitial();
    engine::Debug::log("Selected Level No: " + std::to_string(currentSelectedLevel));
    playButtonClick(audionSource);
    if (currentSelectedLevel > currentUnlock_level) {
        // Returns with loading_ still false, leaving the player free to pick another level.
        show(lockedDialog);
        return;
    }
    // Copied before the load begins; a level button pressed during loading changes the preview but
    // no longer the mission.
    GameConstants::LevelNo = currentSelectedLevel;
    loading_ = true;
    startSequence(LoadingAnimation(), "LoadingAnimation");
}

engine::Sequence LevelSelectionScript::LoadingAnimation() {
    show(Loading);
    // The last dot is left out of the loop because no wait follows it: three dots would take two
    // waits before the load starts.
    for (int dot = 0; dot < kDots - 1; ++dot) {
        show(entry(loadingDots, dot));
        co_await engine::wait(kDotSeconds);
    }
    show(entry(loadingDots, kDots - 1));
    // The engine builds the mission a part a frame and switches once it is built; that
    // ends this scene and the sequence. Meanwhile the bar follows the real build.
    std::shared_ptr<engine::AsyncOperation> load = engine::Engine::current().scenes().loadSceneAsync(Scenes::gamePlay);
    while (!load->isDone()) {
        // Scaled so that progress equal to kBuilt gives a full bar, 1.0.
        if (loadingBar) loadingBar->setFillAmount(load->progress() / engine::AsyncOperation::kBuilt);
        co_await engine::nextFrame();
    }
}

void LevelSelectionScript::Back_Button_OnClick() {
    if (loading_) return;
    playButtonClick(audionSource);
    if (mainMenu_Camera) mainMenu_Camera->setEnabled(true);
    show(MM_UI);
    hide(LS_UI);
    // The menu script is looked up through the camera and enabled separately from it.
    if (MainMenuScript* menu = MainMenuScript::on(mainMenu_Camera)) menu->setEnabled(true);
}

void LevelSelectionScript::Ok_Button_OnClick() {
    playButtonClick(audionSource);
    // The selection is kept, so pressing Select again on the same locked level brings the dialog
    // back.
    hide(lockedDialog);
}

}  // namespace game
