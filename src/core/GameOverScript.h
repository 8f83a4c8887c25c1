#pragma once
// GameOverScript: the mission-end controller of the gameplay scene, on the object named
// "GameOverScript". Whatever decides that the mission is lost sets its cause flag in
// GameConstants and calls MissionFailed(delay); whatever decides that it is won calls
// MissionSuccessful, or starts Calling_MissionSuccessful (one second later) on itself.
// The controller stops the gameplay music, hides the play overlays, plays the end music,
// shows the end dialog with a title naming the outcome, pays the reward, advances and
// unlocks the level, counts toward the rating prompt, and serves the end dialog's Next,
// Restart and Home buttons and the rating prompt's Review and Cancel.
//
// One outcome per mission (per scene load): a success pays 240 and advances LevelNo, so
// a second success, or a success after the mission was lost, is refused; so is a failure
// after the mission was won (the won dialog stays). Repeated failures are accepted: each
// replays the failure music and restarts the dialog's delay, and the dialog stays shown.
// A refused report writes one log line and changes nothing.
//
// Every reference is set in the scene and optional: an empty one is skipped.
// Main thread only; the failure dialog's delay counts scaled time.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace game {

class GameOverScript : public engine::Component {
    GHOSTLINE_COMPONENT(GameOverScript, engine::Component)
public:
    /// Money paid for a won mission.
    static constexpr int32_t kReward = 240;
    /// Successes between two rating prompts.
    static constexpr int32_t kRatePromptEvery = 3;

    engine::Ref<engine::GameObject> gameOver_Dialog;  ///< title, reward text, Next, Restart, Home
    engine::Ref<engine::GameObject> next_Button;
    engine::Ref<engine::GameObject> TPS_UI;
    engine::Ref<engine::GameObject> FPS_UI;
    engine::Ref<engine::GameObject> GamePlay_UI;  ///< the general play overlay
    engine::Ref<engine::Image> dialog_Title;
    engine::AssetRef<engine::Sprite> missionComplete_Sprite;
    engine::AssetRef<engine::Sprite> gameOverTitle_Sprite;  ///< a failure with no cause flag (time ran out)
    engine::AssetRef<engine::Sprite> playerKilled_Sprite;
    engine::AssetRef<engine::Sprite> playerVisible_Sprite;
    engine::AssetRef<engine::Sprite> enemyAlerted_Sprite;
    engine::AssetRef<engine::Sprite> agentKilled_Sprite;
    engine::AssetRef<engine::AudioClip> missionComplete_AudioClip;
    engine::AssetRef<engine::AudioClip> missionFailed_AudioClip;
    engine::Ref<engine::AudioSource> GameOver_AudioSource;  ///< plays the end music
    engine::Ref<engine::AudioSource> gamePlaye_AudioSource; ///< the gameplay music; muted at the end
    engine::Ref<engine::AudioSource> alarm_AudioSource;
    engine::Ref<engine::GameObject> rateUs_Dialogue;  ///< the rating prompt (Review, Cancel)
    engine::Ref<engine::AudioSource> button;          ///< click sound
    engine::Ref<engine::Text> priceText;              ///< the reward shown in the end dialog
    engine::Ref<engine::GameObject> lockDoorUI;       ///< the lockpicking canvas; hidden on failure
    engine::Ref<engine::GameObject> LookDoorScripts;  ///< the lockpicking components; hidden on failure
    engine::Ref<engine::GameObject> lookDoorSounds;   ///< the lockpicking sounds; hidden on failure
    engine::Ref<engine::GameObject> tps_Camera;       ///< shown on failure
    /// The game's store page, opened by Review. Set in the scene; empty opens nothing.
    std::string storePageURL;

    void Start() override;

    /// The mission is lost; the dialog follows `time` seconds (scaled) later, titled by
    /// the first cause flag that is set.
    void MissionFailed(float time);
    /// The mission is won: pays, advances LevelNo, unlocks, shows the dialog at once.
    void MissionSuccessful();
    /// Waits 1 s, then MissionSuccessful. Start it on the caller (the sequence belongs to
    /// whoever reports, so it ends with them): caller.startSequence(g->Calling_MissionSuccessful()).
    /// As a named operation (messages, scripts) it starts on this component instead.
    engine::Sequence Calling_MissionSuccessful();

    // Button operations.
    void NextButton_OnClick();
    void RestartButton_OnClick();
    void HomeButton_OnClick();
    void Review_Button_OnClick();
    void Cancel_Button_OnClick();
    /// Asks the ads service for an interstitial; bound in the scene.
    void ShowIntertialAds();

private:
    enum class Outcome : uint8_t { None, Failed, Won };

    void startDelayedSuccess();
    engine::Sequence ShowFailureDialog(float time);
    const engine::Sprite* failureTitle();

    Outcome outcome_ = Outcome::None;
};

}  // namespace game
