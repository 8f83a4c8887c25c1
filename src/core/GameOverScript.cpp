/*
 * Settles how a mission ends and carries the result into the dialog, the saved progress and the
 * next scene. Success does all its work in one call, while failure stops play at once and leaves
 * title and dialog to a delayed sequence. Both go through outcome_, which no method resets. The
 * dialog's buttons then clean the shared mission state before they load a scene, because that
 * state outlives this component.
 */
#include "core/GameOverScript.h"
#include "core/ButtonClick.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/ObjectSwitch.h"
#include "platform/kits/AdsService.h"
#include "platform/render/Application.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"

namespace game {

GHOSTLINE_REFLECT(GameOverScript, t) {
    t.field("gameOver_Dialog", &GameOverScript::gameOver_Dialog)
        .field("next_Button", &GameOverScript::next_Button)
        .field("TPS_UI", &GameOverScript::TPS_UI)
        .field("FPS_UI", &GameOverScript::FPS_UI)
        .field("GamePlay_UI", &GameOverScript::GamePlay_UI)
        .field("dialog_Title", &GameOverScript::dialog_Title)
        .field("missionComplete_Sprite", &GameOverScript::missionComplete_Sprite)
        .field("gameOverTitle_Sprite", &GameOverScript::gameOverTitle_Sprite)
        .field("playerKilled_Sprite", &GameOverScript::playerKilled_Sprite)
        .field("playerVisible_Sprite", &GameOverScript::playerVisible_Sprite)
        .field("enemyAlerted_Sprite", &GameOverScript::enemyAlerted_Sprite)
        .field("agentKilled_Sprite", &GameOverScript::agentKilled_Sprite)
        .field("missionComplete_AudioClip", &GameOverScript::missionComplete_AudioClip)
        .field("missionFailed_AudioClip", &GameOverScript::missionFailed_AudioClip)
        .field("GameOver_AudioSource", &GameOverScript::GameOver_AudioSource)
        .field("gamePlaye_AudioSource", &GameOverScript::gamePlaye_AudioSource)
        .field("alarm_AudioSource", &GameOverScript::alarm_AudioSource)
        .field("rateUs_Dialogue", &GameOverScript::rateUs_Dialogue)
        .field("button", &GameOverScript::button)
        .field("priceText", &GameOverScript::priceText)
        .field("lockDoorUI", &GameOverScript::lockDoorUI)
        .field("LookDoorScripts", &GameOverScript::LookDoorScripts)
        .field("lookDoorSounds", &GameOverScript::lookDoorSounds)
        .field("tps_Camera", &GameOverScript::tps_Camera)
        .field("storePageURL", &GameOverScript::storePageURL)
        .op("MissionFailed", &GameOverScript::MissionFailed)
        .op("MissionSuccessful", &GameOverScript::MissionSuccessful)
        .op("Calling_MissionSuccessful", &GameOverScript::startDelayedSuccess)
        .op("NextButton_OnClick", &GameOverScript::NextButton_OnClick)
        .op("RestartButton_OnClick", &GameOverScript::RestartButton_OnClick)
        .op("HomeButton_OnClick", &GameOverScript::HomeButton_OnClick)
        .op("Review_Button_OnClick", &GameOverScript::Review_Button_OnClick)
        .op("Cancel_Button_OnClick", &GameOverScript::Cancel_Button_OnClick)
        .op("ShowIntertialAds", &GameOverScript::ShowIntertialAds);
}

namespace {
engine::SettingsStore& store() { return engine::Engine::current().settings(); }

void loadScene(std::string_view name) {
    // The pause dialog leaves with time scale 1; so does the end dialog, whatever
    // stopped the clock meanwhile.
    engine::Time::setTimeScale(1);
    engine::Engine::current().scenes().loadScene(name);
}
}  // namespace

void GameOverScript::Start() { hide(rateUs_Dialogue); }

void GameOverScript::MissionSuccessful() {
    // A second success (or one after a loss) would pay the reward again and skip a level.
    if (outcome_ != Outcome::None) {
        engine::Debug::log(outcome_ == Outcome::Won ? "Mission already completed: success not counted again"
                                                    : "Mission already failed: success not counted");
        return;
    }
    // Recorded before anything is paid, so a further report arriving during the steps below is
    // already refused.
    outcome_ = Outcome::Won;

    engine::Debug::log("Mission Completed");
    // The reward is added to the stored balance: 100 becomes 340.
    store().setInt(Keys::priceMoney, store().getInt(Keys::priceMoney) + kReward);
    if (priceText) priceText->text = std::to_string(kReward);

    // The level must advance before the unlock test, which compares the new number. Winning level
    // 3 makes LevelNo 4 and raises a stored 3 to 4; winning it again with 7 stored leaves the 7.
    GameConstants::LevelNo += 1;
    GameConstants::isLevelComplete = true;
    if (store().getInt(Keys::unlockLevel) < GameConstants::LevelNo)
        store().setInt(Keys::unlockLevel, GameConstants::LevelNo);

    // A stored 2 becomes 3, which shows the prompt and starts the count again at 0. Once isRated
    // is 1 the reset is skipped as well, so the count runs past 3 and the equality test no longer
    // matches.
    const int32_t rateUs = store().getInt(Keys::rateUs) + 1;
    store().setInt(Keys::rateUs, rateUs);
    if (rateUs == kRatePromptEvery && store().getInt(Keys::isRated) == 0) {
        show(rateUs_Dialogue);
        store().setInt(Keys::rateUs, 0);
    }

    if (gamePlaye_AudioSource) gamePlaye_AudioSource->mute = true;
    if (GameOver_AudioSource) {
        GameOver_AudioSource->clip = missionComplete_AudioClip;
        // MissionFailed does not touch the loop setting. This one cannot carry over to the failure
        // clip, because a failure after a success is refused.
        GameOver_AudioSource->loop = true;
        GameOver_AudioSource->Play();
    }

    show(next_Button);
    show(gameOver_Dialog);
    hide(TPS_UI);
    hide(FPS_UI);
    hide(GamePlay_UI);
    if (dialog_Title) dialog_Title->sprite = missionComplete_Sprite;
    // Undoes the show above after the last level: winning level 10 makes LevelNo 11, which is
    // above kLevelCount, and there is no next mission to offer.
    if (GameConstants::LevelNo > GameConstants::kLevelCount) hide(next_Button);
}

engine::Sequence GameOverScript::Calling_MissionSuccessful() {
    // The sequence may belong to another component: the controller is held by reference
    // so that a controller freed meanwhile is skipped, not called.
    engine::Ref<GameOverScript> self(this);
    // The outcome is tested only after this wait, inside MissionSuccessful. A failure reported
    // during that second therefore stands, and the success is refused.
    co_await engine::wait(1);
    if (self) self->MissionSuccessful();
}

// Gives the named operation a plain function without a result, and ties the sequence to this
// component.
void GameOverScript::startDelayedSuccess() { startSequence(Calling_MissionSuccessful(), "callingMissionSuccessful"); }

void GameOverScript::MissionFailed(float time) {
    if (outcome_ == Outcome::Won) {
        engine::Debug::log("Mission already completed: failure not reported");
        return;
    }
    outcome_ = Outcome::Failed;

    if (priceText) priceText->text = "0";
    // The alarm follows these two flags, not the title: if isPlayerKilled is set as well, the
    // alarm sounds while the dialog names the kill.
    if (GameConstants::isPlayerVisible || GameConstants::isEnemyAlerted) {
        engine::Debug::log("yes alrm");
        if (alarm_AudioSource) alarm_AudioSource->Play();
    }
    if (gamePlaye_AudioSource) gamePlaye_AudioSource->mute = true;

    hide(TPS_UI);
    hide(FPS_UI);
    hide(GamePlay_UI);
    // MissionSuccessful has no counterpart to these three steps or to the camera switch.
    hide(lockDoorUI);
    hide(LookDoorScripts);
    hide(lookDoorSounds);
    show(tps_Camera);
    hide(next_Button);

    if (GameOver_AudioSource) {
        GameOver_AudioSource->clip = missionFailed_AudioClip;
        GameOver_AudioSource->Play();
    }
    // A later report for the same loss starts the delay over.
    stopSequence("failureDialog");
    // The name must match the one passed to stopSequence. Otherwise two waits would run side by
    // side, and the later one could replace the killed title, since failureTitle clears that flag
    // on its first read.
    startSequence(ShowFailureDialog(time), "failureDialog");
}

// Picks the title by fixed priority, so with isPlayerVisible and isEnemyAlerted both set, being
// seen wins. This is not a pure query: it uses up isPlayerKilled, so call it once for each dialog
// shown.
const engine::Sprite* GameOverScript::failureTitle() {
    if (GameConstants::isPlayerKilled) {
        // Read once: a further report for the same loss shows the next cause that holds.
        GameConstants::isPlayerKilled = false;
        return playerKilled_Sprite.get();
    }
    if (GameConstants::isPlayerVisible) return playerVisible_Sprite.get();
    if (GameConstants::isEnemyAlerted) return enemyAlerted_Sprite.get();
    if (GameConstants::isAgentKilled) return agentKilled_Sprite.get();
    return gameOverTitle_Sprite.get();
}

engine::Sequence GameOverScript::ShowFailureDialog(float time) {
    co_await engine::wait(time);
    // Chosen after the wait, so a cause flag set during the delay still counts. The call stands
    // outside the null test below, which means isPlayerKilled is used up even without a title
    // image.
    const engine::Sprite* title = failureTitle();
    if (dialog_Title) dialog_Title->sprite = title;
    show(gameOver_Dialog);
}

void GameOverScript::NextButton_OnClick() {
    playButtonClick(button);
    // Every flag, visiable and isAgentKilled included: the next mission must not start
    // with a visibility meter that still thinks the agent stands in a zone.
    GameConstants::clearMissionFlags();
    // clearMissionFlags leaves this flag out. If it stayed true, Restart after a later lost
    // mission would wrongly step LevelNo back.
    GameConstants::isLevelComplete = false;
    // Makes the menu scene open on level selection; LevelNo was already advanced by the success.
    GameConstants::goToHome = false;
    loadScene(Scenes::mainMenu);
}

void GameOverScript::RestartButton_OnClick() {
    playButtonClick(button);
    GameConstants::clearMissionFlags();
    // After winning level 4, LevelNo is 5 and goes back to 4 here, while the stored unlock stays
    // at 5. After a loss LevelNo never moved, so it is kept.
    if (GameConstants::isLevelComplete) {
        // LevelNo already points past the level just won: replay that one.
        GameConstants::LevelNo -= 1;
        engine::Debug::log("Level is going to restart again is: " + std::to_string(GameConstants::LevelNo));
        GameConstants::isLevelComplete = false;
    }
    loadScene(Scenes::gamePlay);
}

void GameOverScript::HomeButton_OnClick() {
    playButtonClick(button);
    GameConstants::goToHome = true;
    GameConstants::clearMissionFlags();
    GameConstants::isLevelComplete = false;
    loadScene(Scenes::mainMenu);
}

void GameOverScript::Review_Button_OnClick() {
    playButtonClick(button);
    if (!storePageURL.empty()) engine::Application::openURL(storePageURL);
    // Recorded whether or not a page was opened; from then on MissionSuccessful no longer shows
    // the prompt.
    store().setInt(Keys::isRated, 1);
    hide(rateUs_Dialogue);
}

// Leaves isRated alone. The count was already set to 0 when the prompt appeared, so the prompt
// returns after three more successes.
void GameOverScript::Cancel_Button_OnClick() {
    playButtonClick(button);
    hide(rateUs_Dialogue);
}

void GameOverScript::ShowIntertialAds() { engine::Ads::showInterstitial(); }

}  // namespace game
