#pragma once
// LevelSelectionScript: the level-selection panel of the "MainMenu" scene, on the panel
// object `LS_UI` itself (so it runs exactly while the panel is shown). The player taps
// one of the ten level buttons: the highlight frame moves onto that button and the large
// preview shows the level's picture, with the lock indicator (the preview's first child)
// over it when the level is locked. Select writes GameConstants::LevelNo, shows the
// loading overlay with one more dot each second and after 4 s loads "GamePlay" in the
// background. Back (and the back key) returns to the main menu.
//
// Every level 1 to 10 may be started from here: `currentUnlock_level` is set to 10 on
// the first start. The stored "unlocklevel" is only repaired (0 or less becomes 1); the
// mission-end dialog raises it.
//
// While the loading animation runs, Select and Back (button and back key) do nothing:
// leaving the panel then would stop the animation with the overlay still up and the
// load never made, and a second Select would load the gameplay scene twice.
//
// The per-level lists hold ten entries (entry n-1 for level n) and the dots at least five,
// checked when the scene loads (a list left out is allowed and skipped); a level number outside them (LevelNo 11 after the last level is won) leaves the
// frame and the picture where they are and reads nothing past the lists. References are
// optional: an empty one is skipped. Main thread only; waits are scaled seconds.
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <vector>

namespace game {

class LevelSelectionScript : public engine::Component {
    GHOSTLINE_COMPONENT(LevelSelectionScript, engine::Component)
public:
    /// The loading animation shows kDots dots, one a second; the load starts with the last.
    static constexpr int kDots = 5;
    static constexpr float kDotSeconds = 1;

    engine::Ref<engine::Camera> mainMenu_Camera;  ///< its object carries the MainMenuScript
    engine::Ref<engine::GameObject> LS_UI;
    engine::Ref<engine::GameObject> MM_UI;
    engine::Ref<engine::GameObject> lockedDialog;   ///< shown by Select on a locked level; OK hides it
    engine::Ref<engine::Image> selectedLevel_Image; ///< the preview; its first child is the lock indicator
    std::vector<engine::AssetRef<engine::Sprite>> allLevel_Images;  ///< ten previews
    engine::Ref<engine::AudioSource> audionSource;  ///< the click sound
    engine::Ref<engine::GameObject> Loading;        ///< the overlay shown after Select
    std::vector<engine::Ref<engine::GameObject>> loadingDots;  ///< at least five, hidden in the scene
    /// Optional: a filled image under the dots that shows how much of the mission is built
    /// once the load has started (empty until then).
    engine::Ref<engine::Image> loadingBar;
    int32_t currentUnlock_level = 0;   ///< highest level that may be started; 10 after the first start
    engine::Ref<engine::GameObject> HighLighter;
    std::vector<engine::Ref<engine::GameObject>> HightLighterPosition;  ///< ten frame places
    int32_t currentSelectedLevel = 0;  ///< the level chosen on the screen

    /// True from Select on an unlocked level until the scene changes.
    bool isLoading() const { return loading_; }

    void Start() override;
    void Update() override;

    // Button operations; each plays the click sound.
    /// Chooses level `pressedButton` (1 to 10) on the screen; LevelNo is left alone.
    void LevelNumber_Selected(int32_t pressedButton);
    /// Starts the chosen level, or shows lockedDialog when it is locked.
    void Select_Button_OnClick();
    /// Back to the main menu (also the back key).
    void Back_Button_OnClick();
    /// Hides lockedDialog.
    void Ok_Button_OnClick();

    /// Puts HighLighter on the world position of HightLighterPosition[levelNumber - 1].
    void hightlightPosition(int32_t levelNumber);
    /// Shows level `levelNumber`'s picture in the preview and the lock indicator exactly
    /// when the level is above currentUnlock_level.
    void ChangeLevelImage(int32_t levelNumber);
    /// Dots one a second, then the background load of "GamePlay".
    engine::Sequence LoadingAnimation();

private:
    bool loading_ = false;
};

}  // namespace game
