#pragma once
// MainMenuScript: the main-menu controller of the "MainMenu" scene, on the same object as
// the menu's 3D camera (`mainMenu_Camera`). It opens the scene on the main-menu panel
// (GameConstants::goToHome true) or straight on level selection (false), leads from the
// Next button through the loading overlay to level selection, shows the exit dialog on
// the back key and opens the three outbound addresses.
//
// The component's enabled flag is the main menu's state: enabled, the menu shows
// `objectToDisable` and checks the back key every frame; disabled (level selection is
// open), both are off. LevelSelectionScript's Back enables it again (the one on the
// camera's object, see on()).
//
// On creation it asks the ads service for a banner and stores 500 as "pricemoney" when
// the stored money is 0. Every reference is optional: an empty one is skipped. Main
// thread only; the loading sequence counts scaled seconds.
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class MainMenuScript : public engine::Component {
    GHOSTLINE_COMPONENT(MainMenuScript, engine::Component)
public:
    /// Money given on a menu start when the stored "pricemoney" is 0.
    static constexpr int32_t kStartMoney = 500;
    /// Next: the loading overlay shows this long, then neither panel for kEmptySeconds.
    static constexpr float kLoadingSeconds = 1;
    static constexpr float kEmptySeconds = 2;

    engine::Ref<engine::Camera> mainMenu_Camera;  ///< the menu's 3D camera; its object carries this script
    engine::Ref<engine::GameObject> LS_UI;        ///< the level-selection panel
    engine::Ref<engine::GameObject> MM_UI;        ///< the main-menu panel
    engine::Ref<engine::GameObject> objectToDisable;  ///< shown exactly while this script is enabled
    engine::Ref<engine::GameObject> ExitDialogue;     ///< the exit dialog (Yes / No)
    engine::Ref<engine::AudioSource> audionSource;    ///< the click sound, played by every handler
    engine::Ref<engine::GameObject> Loading;          ///< the loading overlay of the Next button
    /// The outbound addresses; an empty one opens nothing and the player is told so.
    std::string developerPageURL;  ///< MoreApps: the developer's store page
    std::string storePageURL;      ///< Rate us: the game's store page
    std::string privacyPolicyURL;  ///< the privacy-policy page

    /// The MainMenuScript on `camera`'s object (the one the panels switch), or nullptr.
    static MainMenuScript* on(const engine::Ref<engine::Camera>& camera);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Button operations; each plays the click sound first.
    /// Camera off, main menu hidden, the loading sequence started, an interstitial asked for.
    void Next_Button_OnClick();
    void MoreApps_Button_OnClick();
    void Rateus_ButtonClick();
    void Plicy_ButtonClick();
    /// Quits the application.
    void Exit_Yes_OnClick();
    /// Hides the exit dialog.
    void Exit_No_OnClick();

    /// Loading overlay for 1 s, nothing for 2 s, then level selection, with the
    /// MainMenuScript on the camera's object (normally this one) disabled.
    engine::Sequence WaitForLoading();

private:
    /// Camera and this script off: the menu's half of opening level selection.
    void leaveMainMenu();
    void openURL(const std::string& address);
};

}  // namespace game
