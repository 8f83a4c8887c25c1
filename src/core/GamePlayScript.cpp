/*
 * Drives a mission from setup to its end by switching scene objects on and off and by raising
 * flags in GameConstants that other components read. Awake places the agent and fills health
 * before Start chooses between the camera intro and the immediate objective. The per-level lookups
 * go through levelIndex and entry, so an unknown level yields empty values that show and hide
 * ignore. Damage runs from SetDamage through PlayerDeath to GameOverScript, while the pause
 * buttons change the time scale, which has to be restored before play goes on or a scene is
 * loaded.
 */
#include "core/GamePlayScript.h"
#include "core/ButtonClick.h"

#include "agent/TPS.h"
#include "core/CheckCount.h"
#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "core/NumberFormat.h"
#include "core/ObjectSwitch.h"
#include "platform/kits/WeaponBehavior.h"
#include "firstperson/WeaponSelectionScript.h"
#include "guidance/AnimationHandler.h"
#include "npc/PrisonAgent.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/kits/AdsService.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace game {

GHOSTLINE_REFLECT(GamePlayScript, t) {
    t.field("levelObjectivesArray", &GamePlayScript::levelObjectivesArray)
        .field("levelSpawnPoints", &GamePlayScript::levelSpawnPoints)
        .field("gamePause_Dialog", &GamePlayScript::gamePause_Dialog)
        .field("gameOver_Dialog", &GamePlayScript::gameOver_Dialog)
        .field("gameObjective_Dialog", &GamePlayScript::gameObjective_Dialog)
        .field("objectiveBackGround", &GamePlayScript::objectiveBackGround)
        .field("objectiveImages_Sprite", &GamePlayScript::objectiveImages_Sprite)
        .field("TPS_UI", &GamePlayScript::TPS_UI)
        .field("FPS_UI", &GamePlayScript::FPS_UI)
        .field("fps_Player", &GamePlayScript::fps_Player)
        .field("tps_Player", &GamePlayScript::tps_Player)
        .field("weaponSelectionScript", &GamePlayScript::weaponSelectionScript)
        .field("crossHair_Image", &GamePlayScript::crossHair_Image)
        .field("lockMainObject", &GamePlayScript::lockMainObject)
        .field("lockMainCanvas", &GamePlayScript::lockMainCanvas)
        .field("level1Static", &GamePlayScript::level1Static)
        .field("level2Static", &GamePlayScript::level2Static)
        .field("level4Static", &GamePlayScript::level4Static)
        .field("level6Static", &GamePlayScript::level6Static)
        .field("objective", &GamePlayScript::objective)
        .field("allWeapon", &GamePlayScript::allWeapon)
        .field("shortObjective", &GamePlayScript::shortObjective)
        .field("button", &GamePlayScript::button)
        .field("prisonAgent", &GamePlayScript::prisonAgent)
        .field("healthBarBg", &GamePlayScript::healthBarBg)
        .field("greenHealthBar", &GamePlayScript::greenHealthBar)
        .field("totalHealth", &GamePlayScript::totalHealth)
        .field("currentHealth", &GamePlayScript::currentHealth)
        .field("playerDeathSound", &GamePlayScript::playerDeathSound)
        .field("animationHandler", &GamePlayScript::animationHandler)
        .field("tpsCamera", &GamePlayScript::tpsCamera)
        .field("skipbutton", &GamePlayScript::skipbutton)
        .field("pauseButton", &GamePlayScript::pauseButton)
        .field("hintButotn", &GamePlayScript::hintButotn)
        .field("toturial_UI", &GamePlayScript::toturial_UI)
        .op("Display_Objective", &GamePlayScript::Display_Objective)
        .op("Show_3rd_Objective", &GamePlayScript::Show_3rd_Objective)
        .op("SetDamage", &GamePlayScript::SetDamage)
        .op("Skip", &GamePlayScript::Skip)
        .op("Pause_Button_OnClick", &GamePlayScript::Pause_Button_OnClick)
        .op("Resume_Button_OnClick", &GamePlayScript::Resume_Button_OnClick)
        .op("Restart_Button_OnClick", &GamePlayScript::Restart_Button_OnClick)
        .op("Home_Button_OnClick", &GamePlayScript::Home_Button_OnClick)
        .op("Ok_Button_OnClick", &GamePlayScript::Ok_Button_OnClick)
        .validate([](GamePlayScript& g) -> std::string {
            // The checks run in order and the first non-empty message is returned, so one mismatch
            // is reported at a time.
            const size_t levels = GameConstants::kLevelCount;
            for (std::string e : {checkCount("levelObjectivesArray", g.levelObjectivesArray.size(), levels),
                                  checkCount("levelSpawnPoints", g.levelSpawnPoints.size(), levels),
                                  checkCount("objectiveImages_Sprite", g.objectiveImages_Sprite.size(), levels),
                                  checkCount("shortObjective", g.shortObjective.size(), levels),
                                  checkCount("allWeapon", g.allWeapon.size(), kWeapons)})
                if (!e.empty()) return e;
            // SetDamage divides by totalHealth. Written as a negated comparison, the test also
            // rejects NaN, which a plain "<= 0" would let through.
            if (!(g.totalHealth > 0)) return "totalHealth: must be above 0";
            return "";
        });
}

// LevelNo 1 gives 0 and 10 gives 9, while 0 or 11 gives -1. Callers may hand -1 straight to entry,
// which answers with an empty value.
int GamePlayScript::levelIndex() {
    int level = GameConstants::LevelNo;
    return level >= 1 && level <= GameConstants::kLevelCount ? level - 1 : -1;
}

void GamePlayScript::Awake() {
    const int level = GameConstants::LevelNo;
    const int index = levelIndex();
    // Setup goes on after this line: the agent keeps its scene pose because entry finds no spawn
    // point, but health and ammunition are still set.
    if (index < 0)
        engine::Debug::log("GamePlayScript: LevelNo " + std::to_string(level) + " is not a level (1 to 10)");

    engine::GameObject* spawn = entry(levelSpawnPoints, index);
    if (spawn && tps_Player) {
        tps_Player->transform().setPosition(spawn->transform().position());
        tps_Player->transform().setEulerAngles(spawn->transform().eulerAngles());
    }
    // The intro camera is needed on level 1 only, where StartIntro releases its flight; elsewhere
    // its object goes off here, before Start shows the objective.
    if (level != 1) {
        hide(objectOf(animationHandler));
        show(level1Static);
    }
    // These tests each switch in one direction only, so in the opposite case the group keeps the
    // state saved in the scene. Level 6, for example, switches on level1Static, level4Static and
    // level6Static and leaves level2Static as it was.
    if (level == 2) hide(level2Static);
    if (level != 4) show(level4Static);
    if (level == 6) show(level6Static);

    currentHealth = totalHealth;

    // Bounded by the list and by kWeapons, so a short list is not read past its end and extra
    // entries get no ammunition. Empty entries and objects without a WeaponBehavior are skipped.
    for (size_t i = 0; i < allWeapon.size() && i < kWeapons; ++i) {
        if (engine::GameObject* weapon = allWeapon[i])
            if (auto* behaviour = weapon->getComponent<engine::WeaponBehavior>()) behaviour->ammo = kStartAmmo;
        if (i == 0) engine::Debug::log("inner");
    }
}

void GamePlayScript::Start() {
    const int level = GameConstants::LevelNo;
    const int index = levelIndex();

    hide(gamePause_Dialog);
    hide(gameOver_Dialog);
    hide(TPS_UI);
    // Level 1 opens without buttons over the intro: ShowSkipButton brings Skip back after its
    // wait, and the pause button returns when the objective dialog is closed with OK.
    if (level == 1) {
        hide(skipbutton);
        hide(pauseButton);
        startSequence(ShowSkipButton(), "skip");
    }
    show(entry(levelObjectivesArray, index));
    // Must come before Display_Objective, which shows this same panel at once on levels other than
    // 1; hiding it afterwards would leave the player without the objective.
    hide(objectivePanel());
    if (level == 1)
        startSequence(StartIntro(), "intro");
    else
        Display_Objective();
    hide(fps_Player);
    hide(FPS_UI);
    hide(lockMainObject);
    hide(lockMainCanvas);
    // The index test keeps the label's scene text when LevelNo is not a level. Without it, entry
    // would return an empty string and blank the label.
    if (objective && index >= 0) objective->text = entry(shortObjective, index);
    setActive(objectOf(healthBarBg), level == 10);
}

// Both level-1 sequences start in the same frame, so Skip appears at 3 seconds, 1.5 seconds after
// StartIntro releases the flight.
engine::Sequence GamePlayScript::ShowSkipButton() {
    co_await engine::wait(3);
    show(skipbutton);
}

// Runs under the name "intro", which Skip uses to cancel it. The third-person camera switched off
// here is switched on again by Display_Objective or Skip.
engine::Sequence GamePlayScript::StartIntro() {
    co_await engine::wait(1.5f);
    hide(tpsCamera);
    // The flight itself (its stops, the tutorial pictures and the objective at its end)
    // belongs to the intro camera; here it is only released.
    if (engine::GameObject* intro = objectOf(animationHandler))
        if (auto* animation = intro->getComponent<engine::Animation>())
            if (engine::AnimationState* flight = animation->state("cameraAnimation")) flight->setSpeed(1);
}

// An image at the root of the scene has no parent and gives nullptr, just like an empty reference.
engine::GameObject* GamePlayScript::objectivePanel() const {
    engine::Transform* panel = objectiveBackGround ? objectiveBackGround->transform().parent() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

// The picture is replaced even when entry finds none, so an unknown level or a short list leaves
// the panel shown with an empty sprite.
void GamePlayScript::showObjectivePanel() {
    show(objectivePanel());
    if (objectiveBackGround) objectiveBackGround->sprite = entry(objectiveImages_Sprite, levelIndex());
}

void GamePlayScript::Display_Objective() {
    show(tpsCamera);
    showObjectivePanel();
    hide(toturial_UI);
}

void GamePlayScript::Show_3rd_Objective() {}

void GamePlayScript::Skip() {
    playButtonClick(button);
    // Skip ends the intro: a flight start still pending must not switch the camera off
    // behind the objective (the button only appears after it, but a script may press it
    // sooner).
    stopSequence("intro");
    // Needed when Skip comes after the first 1.5 seconds, since StartIntro has then switched this
    // camera off. From here on the steps match Display_Objective, with the intro camera object
    // hidden as well.
    show(tpsCamera);
    hide(objectOf(animationHandler));
    showObjectivePanel();
    hide(toturial_UI);
}

// With totalHealth 100 the first hit leaves 90 and a fraction of 0.9; the tenth leaves 0 and calls
// PlayerDeath.
void GamePlayScript::SetDamage() {
    currentHealth -= kHitDamage;
    const float fraction = currentHealth / totalHealth;
    engine::Debug::log("sprite health: " + formatNumber(fraction));
    float fill = fraction;
    if (greenHealthBar) {
        greenHealthBar->setFillAmount(fraction);
        // The value read back from the bar decides about death, so the outcome agrees with what
        // the player sees. Without a bar the computed fraction decides.
        fill = greenHealthBar->fillAmount();
    }
    if (fill <= 0) PlayerDeath();
}

void GamePlayScript::PlayerDeath() {
    engine::Debug::log("player is dead");
    hide(fps_Player);
    // The first-person object has just gone off, so the third-person agent is shown to play the
    // death even if the hit came in first person.
    show(tps_Player);
    if (tps_Player) {
        if (auto* animator = tps_Player->getComponent<engine::Animator>()) animator->SetBool("Dead", true);
    }
    if (playerDeathSound) playerDeathSound->Play();
    if (tps_Player)
        if (auto* tps = tps_Player->getComponent<TPS>()) tps->StopEnemyFiring();
    // Both flags go up before the failure is reported. TimeCounterGame reads them in its end flags
    // and stops the countdown, even when no GameOverScript object is found.
    GameConstants::isGameOver = true;
    GameConstants::isPlayerKilled = true;
    if (engine::GameObject* g = engine::GameObject::Find(Objects::gameOverScript))
        if (auto* gameOver = g->getComponent<GameOverScript>()) gameOver->MissionFailed(1);
}

// Evaluated anew by Pause and by Resume, so both reach the same overlay as long as changeFTPS does
// not change in between. With no weaponSelectionScript the mode counts as third person.
engine::GameObject* GamePlayScript::modeOverlay() const {
    bool firstPerson = weaponSelectionScript && weaponSelectionScript->changeFTPS;
    return firstPerson ? FPS_UI.get() : TPS_UI.get();
}

void GamePlayScript::Pause_Button_OnClick() {
    playButtonClick(button);
    auto* crossHair = crossHair_Image ? crossHair_Image->getComponent<engine::Image>() : nullptr;
    // The crosshair is switched off twice, as an Image component here and as an object below;
    // Resume has to undo both for it to be drawn again.
    if (crossHair) crossHair->setEnabled(false);
    GameConstants::isGamePause = true;
    show(gamePause_Dialog);
    hide(crossHair_Image);
    hide(modeOverlay());
    // Scaled waits such as the one in ShowSkipButton stand still from here until the scale is set
    // back to 1.
    engine::Time::setTimeScale(0);
    engine::Ads::showInterstitial();
}

void GamePlayScript::Resume_Button_OnClick() {
    playButtonClick(button);
    auto* crossHair = crossHair_Image ? crossHair_Image->getComponent<engine::Image>() : nullptr;
    if (crossHair) crossHair->setEnabled(true);
    GameConstants::isGamePause = false;
    hide(gamePause_Dialog);
    show(modeOverlay());
    show(crossHair_Image);
    engine::Time::setTimeScale(1);
}

void GamePlayScript::Restart_Button_OnClick() {
    playButtonClick(button);
    GameConstants::clearMissionFlags();
    // The pause dialog leaves a mission that has not been paid: a success pending in its
    // one-second delay dies with the scene, so a completion flag kept here would only
    // silence the next mission's guards and make its end dialog's Restart step LevelNo
    // back a level that was never won.
    GameConstants::isLevelComplete = false;
    GameConstants::isGamePause = false;
    engine::Debug::log("Restart The Level");
    // Undoes the zero scale set by Pause. The reloaded scene's intro waits count scaled time and
    // would not advance at 0.
    engine::Time::setTimeScale(1);
    engine::Engine::current().scenes().loadScene(Scenes::gamePlay);
}

void GamePlayScript::Home_Button_OnClick() {
    playButtonClick(button);
    GameConstants::clearMissionFlags();
    GameConstants::isLevelComplete = false;  // as in Restart: nothing was paid
    GameConstants::isGamePause = false;
    engine::Time::setTimeScale(1);
    // Raised before the load is requested, so it is already up when the menu scene starts.
    GameConstants::goToHome = true;
    engine::Engine::current().scenes().loadScene(Scenes::mainMenu);
}

void GamePlayScript::Ok_Button_OnClick() {
    playButtonClick(button);
    hide(gameObjective_Dialog);
    // Start hid this overlay, so the third-person controls first appear once the objective has
    // been acknowledged.
    show(TPS_UI);
    if (weaponSelectionScript) show(weaponSelectionScript->weaponSelection_Button);
    show(pauseButton);
    show(hintButotn);
    // The run waits for OK, so on level 9 the prisoner does not set off while the player is still
    // reading.
    if (GameConstants::LevelNo == 9 && prisonAgent) prisonAgent->StartRunning();
}

}  // namespace game
