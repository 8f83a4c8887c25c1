/*
 * Connects the first-person player to the mission state, the crosshair and the weapon data. Awake
 * picks the starting slot from the chosen weapon's name and then loads that slot's damage, Start
 * fills the health, and Update refreshes the rounds text and casts the crosshair ray. Kills, hits,
 * death and the view change come in through the registered operations, which pass results on to
 * the game-over script or the weapon panel. Most scene references are tested before use, so a
 * missing one skips its own part.
 */
#include "firstperson/FPS.h"

#include "core/GameConstants.h"
#include "core/ObjectSwitch.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "core/GamePlayScript.h"
#include "core/LevelConstans.h"
#include "firstperson/PlayerWeapons.h"
#include "firstperson/WeaponSelectionScript.h"
#include "npc/EnemyColliderDetection.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessPass.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

GHOSTLINE_REFLECT(FPS, t) {
    t.field("fpsPlayer", &FPS::fpsPlayer)
        .field("gamePlayScript", &FPS::gamePlayScript)
        .field("gameOverScript", &FPS::gameOverScript)
        .field("currentBulletsLeft", &FPS::currentBulletsLeft)
        .field("fpsCamera", &FPS::fpsCamera)
        .field("tpsCamera", &FPS::tpsCamera)
        .field("crossheir", &FPS::crossheir)
        .field("whiteCrossheir", &FPS::whiteCrossheir)
        .field("redCrossheir", &FPS::redCrossheir)
        .field("fps_UI", &FPS::fps_UI)
        .field("tps_UI", &FPS::tps_UI)
        .field("playerAudioSource_Component", &FPS::playerAudioSource_Component)
        .field("playerDeathSound", &FPS::playerDeathSound)
        .field("maxHealth", &FPS::maxHealth)
        .field("currentHealth", &FPS::currentHealth)
        .field("bloodDemage_Sprite", &FPS::bloodDemage_Sprite)
        .field("playerWeapon", &FPS::playerWeapon)
        .field("weaponSelectionScript", &FPS::weaponSelectionScript)
        .field("weaponNameForTPS", &FPS::weaponNameForTPS)
        .field("fps_Player_camera", &FPS::fps_Player_camera)
        .field("fps_Player", &FPS::fps_Player)
        .field("tps_Player", &FPS::tps_Player)
        .field("crossfadeColor", &FPS::crossfadeColor)
        .field("fadeTime", &FPS::fadeTime)
        .field("fadeValue", &FPS::fadeValue)
        .field("currentKills", &FPS::currentKills)
        .field("currentCarsDestroy", &FPS::currentCarsDestroy)
        .field("currentBoatDestory", &FPS::currentBoatDestory)
        .field("hitSomething", &FPS::hitSomething)
        .op("SetWeaponSpecification", &FPS::SetWeaponSpecification)
        .op("SetKills", &FPS::SetKills)
        .op("Damage", &FPS::Damage)
        .op("SwitchToTPS", &FPS::SwitchToTPS)
        .op("GameOver", &FPS::GameOver)
        .op("MissionComplete", &FPS::MissionComplete);
}

namespace {

// Accepts null, so the view switch can pass a camera reference that is not set.
engine::PostProcessPass* effectOf(engine::Component* c) {
    return c ? c->gameObject().getComponent<engine::PostProcessPass>() : nullptr;
}

}  // namespace

void FPS::Awake() {
    PlayerWeapons* weapons = playerWeapon.get();
    // A name outside these four leaves firstWeapon as the scene set it. The slot has to be settled
    // before SetWeaponSpecification, which reads it.
    if (weapons) {
        const std::string& name = GameConstants::weaponName;
        if (name == "!Unarmed") weapons->firstWeapon = 0;
        else if (name == "M1911") weapons->firstWeapon = 1;
        else if (name == "MP5") weapons->firstWeapon = 2;
        else if (name == "M200") weapons->firstWeapon = 3;
    }
    SetWeaponSpecification();
}

void FPS::SetWeaponSpecification() {
    PlayerWeapons* weapons = playerWeapon.get();
    if (!weapons) return;
    engine::WeaponBehavior* weapon = weapons->behaviourAt(weapons->firstWeapon);
    // An empty slot is logged and otherwise ignored; the rest of the set-up carries on.
    if (!weapon) {
        engine::Debug::log("FPS: no weapon in slot " + std::to_string(weapons->firstWeapon) +
                           " to give its damage");
        return;
    }
    engine::SettingsStore& store = gameObject().engine().settings();
    const std::string key = Keys::damage(weapons->firstWeapon);
    if (store.hasKey(key)) weapon->damage = store.getInt(key);
}

// Overwrites whatever currentHealth the scene holds, so only maxHealth sets the starting value.
void FPS::Start() { currentHealth = maxHealth; }

void FPS::showRounds() {
    engine::Text* label = currentBulletsLeft.get();
    engine::FirstPersonPlayer* player = fpsPlayer.get();
    engine::WeaponBehavior* weapon = player ? player->currentWeapon.get() : nullptr;
    if (!label) return;
    // -1 stands for no weapon and is also the initial shown value, so the label's scene text stays
    // until a weapon first appears.
    int32_t clip = weapon ? weapon->bulletsLeft : -1, reserve = weapon ? weapon->ammo : -1;
    if (clip == shownClip_ && reserve == shownReserve_) return;
    shownClip_ = clip;
    shownReserve_ = reserve;
    // A clip of 12 with 36 in reserve reads "12 / 36". Weapon number 0, or a weapon the player
    // does not have, shows an empty label.
    label->text = (weapon && weapon->haveWeapon && weapon->weaponNumber != 0)
                      ? std::to_string(clip) + " / " + std::to_string(reserve)
                      : std::string();
}

void FPS::Update() {
    // Comes before the early return, so the rounds still update without a camera or crosshair.
    showRounds();
    engine::Camera* cam = fpsCamera.get();
    engine::Image* cross = crossheir.get();
    if (!cam || !cross) return;
    // The middle of the camera's view is the fallback aim point for a crosshair that has no
    // RectTransform.
    engine::Vec3 screen(cam->pixelRect().x + cam->pixelRect().width * 0.5f,
                        cam->pixelRect().y + cam->pixelRect().height * 0.5f, 0);
    if (auto* rt = cross->gameObject().getComponent<engine::RectTransform>()) {
        engine::Rect r = rt->rect();
        // Uses the middle of the rectangle rather than its pivot, so the ray passes through the
        // visible centre: x = -20 with width 40 gives a local 0. The result is used directly as
        // screen pixels, which needs a canvas laid out in them.
        screen = cross->transform().TransformPoint(engine::Vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0));
        screen.z = 0;
    }
    ray = cam->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    hitSomething = engine::Physics::Raycast(ray, hit);
    // A miss stores the world origin, so hitPoint means something only while hitSomething is true.
    hitPoint = hitSomething ? hit.point : engine::Vec3(0);
    bool onGuard = hitSomething && hit.collider && hit.collider->gameObject().getComponent<EnemyColliderDetection>();
    cross->sprite = onGuard ? redCrossheir : whiteCrossheir;
    engine::FirstPersonPlayer* player = fpsPlayer.get();
    bool zoomed = player && player->zoomed;
    // Equal values mean the crosshair is in the wrong state, shown while zoomed or hidden while
    // not, so SetActive runs only on a change.
    if (cross->gameObject().activeSelf() == zoomed) cross->gameObject().SetActive(!zoomed);
}

void FPS::SetKills() {
    ++currentKills;
    const int32_t level = GameConstants::LevelNo;
    // Also guards the array index below. Outside levels 1 to 10 kills are still counted but cannot
    // complete the mission.
    if (level < 1 || level > 10) return;
    const size_t i = static_cast<size_t>(level - 1);
    // Equality rather than "at least" makes success start once: with a target of 5, the fifth kill
    // starts it and a sixth does not. The car count must match at that same moment, because the
    // test runs only on a kill.
    if (currentKills == LevelConstans::totalKills[i] && currentCarsDestroy == LevelConstans::totalCarToDestroy[i])
        if (GameOverScript* g = gameOverScript.get()) startSequence(g->Calling_MissionSuccessful(), "MissionSuccessful");
}

void FPS::Damage() {
    // Each call costs one point whatever the hit was. Reaching zero here does not end the mission;
    // the loss comes through GameOver.
    currentHealth -= 1;
    engine::Image* blood = bloodDemage_Sprite.get();
    if (blood) blood->gameObject().SetActive(true);
    fadeValue = 1;
    crossfadeColor = engine::Color{1, 1, 1, 1};
    if (blood) blood->CrossFadeColor(crossfadeColor, 0.1f, true, true);
}

void FPS::GameOver() {
    engine::Debug::log("Game is Over");
    // Both flags are set before the failure is reported, so the script already sees the cause.
    // FirstPersonKeys also stops reading keys once isGameOver is true.
    GameConstants::isGameOver = true;
    GameConstants::isPlayerKilled = true;
    if (GameOverScript* g = gameOverScript.get()) g->MissionFailed(0.1f);
}

void FPS::MissionComplete() {
    if (GameOverScript* g = gameOverScript.get()) g->MissionSuccessful();
}

void FPS::SwitchToTPS() {
    if (engine::GameObject* agent = tps_Player.get()) {
        // Only the yaw is carried over: copying the camera's pitch would tip the third-person body
        // when the player looks up or down. Without a camera the body keeps its own heading.
        engine::Vec3 a = fps_Player_camera ? fps_Player_camera->transform().eulerAngles() : agent->transform().eulerAngles();
        agent->transform().setEulerAngles(engine::Vec3(0, a.y, 0));
    }
    setActive(fps_Player, false);
    setActive(tps_Player, true);
    setActive(fps_UI, false);
    setActive(tps_UI, true);
    engine::PostProcessPass* fpsEffect = effectOf(fpsCamera.get());
    engine::PostProcessPass* tpsEffect = effectOf(tpsCamera.get());
    // Carries the effect's on or off state across, so the picture keeps the same look in the other
    // view.
    if (fpsEffect && tpsEffect) tpsEffect->setEnabled(fpsEffect->enabled());
    WeaponSelectionScript* panel = weaponSelectionScript.get();
    if (!panel) return;
    // Cleared before SelectWeapon below, so the selection runs with the flag already false.
    panel->changeFTPS = false;
    const int32_t index = GameConstants::weaponIndex;
    // Index 0 selects "m1911" and 2 selects "m200" with the default list. An index of 3 is logged;
    // the view has already changed by then and only the weapon selection is skipped.
    if (index < 0 || static_cast<size_t>(index) >= weaponNameForTPS.size()) {
        engine::Debug::log("FPS: weaponIndex " + std::to_string(index) + " has no third-person weapon name");
        return;
    }
    panel->SelectWeapon(weaponNameForTPS[static_cast<size_t>(index)]);
}

}  // namespace game
