/*
 * Runs the main menu with the component's enabled flag as its state: enabling shows
 * objectToDisable, disabling hides it, and the back key is polled in between. Level selection
 * opens by two routes, at once from Start or after a delay through WaitForLoading, and both end by
 * disabling the MainMenuScript on the camera's object. The remaining handlers play the click and
 * then open an address, quit or close the exit dialog.
 */
#include "menus/MainMenuScript.h"
#include "core/ButtonClick.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/ObjectSwitch.h"
#include "platform/input/Input.h"
#include "platform/kits/AdsService.h"
#include "platform/render/Application.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

namespace game {

GHOSTLINE_REFLECT(MainMenuScript, t) {
    t.field("mainMenu_Camera", &MainMenuScript::mainMenu_Camera)
        .field("LS_UI", &MainMenuScript::LS_UI)
        .field("MM_UI", &MainMenuScript::MM_UI)
        .field("objectToDisable", &MainMenuScript::objectToDisable)
        .field("ExitDialogue", &MainMenuScript::ExitDialogue)
        .field("audionSource", &MainMenuScript::audionSource)
        .field("Loading", &MainMenuScript::Loading)
        .field("developerPageURL", &MainMenuScript::developerPageURL)
        .field("storePageURL", &MainMenuScript::storePageURL)
        .field("privacyPolicyURL", &MainMenuScript::privacyPolicyURL)
        .op("Next_Button_OnClick", &MainMenuScript::Next_Button_OnClick)
        .op("MoreApps_Button_OnClick", &MainMenuScript::MoreApps_Button_OnClick)
        .op("Rateus_ButtonClick", &MainMenuScript::Rateus_ButtonClick)
        .op("Plicy_ButtonClick", &MainMenuScript::Plicy_ButtonClick)
        .op("Exit_Yes_OnClick", &MainMenuScript::Exit_Yes_OnClick)
        .op("Exit_No_OnClick", &MainMenuScript::Exit_No_OnClick);
}

// Finds the script through the camera's object instead of using `this`, so the instance that gets
// switched is the one the camera carries. An empty camera, or an object without the script, gives
// nullptr, which callers must test.
MainMenuScript* MainMenuScript::on(const engine::Ref<engine::Camera>& camera) {
    engine::GameObject* g = objectOf(camera);
    return g ? g->getComponent<MainMenuScript>() : nullptr;
}

void MainMenuScript::Awake() {
    engine::Ads::showBanner(engine::BannerPosition::Top);
    engine::SettingsStore& store = engine::Engine::current().settings();
    // The test is on the balance and not on a first run, so a player who has spent everything gets
    // 500 again the next time the menu is created, while a balance of 1 stays 1.
    if (store.getInt(Keys::priceMoney) == 0) store.setInt(Keys::priceMoney, kStartMoney);
}

void MainMenuScript::OnEnable() { show(objectToDisable); }

void MainMenuScript::OnDisable() { hide(objectToDisable); }

void MainMenuScript::Start() {
    hide(ExitDialogue);
    // With goToHome true the panels stay as the scene set them, and this script stays enabled.
    if (GameConstants::goToHome) return;
    // Back from a won mission: level selection at once, without the loading overlay.
    show(LS_UI);
    hide(MM_UI);
    // Disabling the script also runs OnDisable, which hides objectToDisable, so Start doesn't hide
    // it itself.
    leaveMainMenu();
}

void MainMenuScript::Update() {
    if (!engine::Input::backKeyDown()) return;
    // No toggle: every press asks for another interstitial and leaves the dialog up.
    playButtonClick(audionSource);
    engine::Ads::showInterstitial();
    show(ExitDialogue);
}

void MainMenuScript::leaveMainMenu() {
    if (mainMenu_Camera) mainMenu_Camera->setEnabled(false);
    if (MainMenuScript* menu = on(mainMenu_Camera)) menu->setEnabled(false);
}

void MainMenuScript::Next_Button_OnClick() {
    playButtonClick(audionSource);
    if (mainMenu_Camera) mainMenu_Camera->setEnabled(false);
    hide(MM_UI);
    // The script stays enabled until this sequence ends, 1 + 2 = 3 s later, so objectToDisable
    // remains shown for that time although the camera and the menu panel are already off.
    startSequence(WaitForLoading(), "WaitForLoading");
    engine::Ads::showInterstitial();
}

// Relies on Next_Button_OnClick having turned off the camera and MM_UI; it only handles the
// overlay, the level panel and the final disabling.
engine::Sequence MainMenuScript::WaitForLoading() {
    show(Loading);
    co_await engine::wait(kLoadingSeconds);
    hide(Loading);
    co_await engine::wait(kEmptySeconds);
    show(LS_UI);
    // Disabling a component leaves its sequences running, so this is safe on ourselves.
    if (MainMenuScript* menu = on(mainMenu_Camera)) menu->setEnabled(false);
}

// An empty address still goes to the platform, which tells the player the link has none.
void MainMenuScript::openURL(const std::string& address) { engine::Application::openURL(address); }

void MainMenuScript::MoreApps_Button_OnClick() {
    playButtonClick(audionSource);
    openURL(developerPageURL);
}

void MainMenuScript::Rateus_ButtonClick() {
    playButtonClick(audionSource);
    openURL(storePageURL);
}

void MainMenuScript::Plicy_ButtonClick() {
    playButtonClick(audionSource);
    openURL(privacyPolicyURL);
}

void MainMenuScript::Exit_Yes_OnClick() {
    playButtonClick(audionSource);
    engine::Application::quit();
}

void MainMenuScript::Exit_No_OnClick() {
    playButtonClick(audionSource);
    hide(ExitDialogue);
}

}  // namespace game
