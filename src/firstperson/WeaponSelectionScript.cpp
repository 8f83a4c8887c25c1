/*
 * Runs the weapon-choice panel: opening it replaces the current view's controls, and a valid
 * choice or the night-vision toggle brings them back through Back_Button_OnClick. changeFTPS
 * decides which canvas and camera are used, and whether a choice goes to the weapon manager or to
 * the agent's models. A fixed table links the names passed by the buttons to the shared mission
 * state and the manager's slots.
 */
#include "firstperson/WeaponSelectionScript.h"

#include "core/GameConstants.h"
#include "core/ObjectSwitch.h"
#include "core/GamePlayScript.h"
#include "firstperson/PlayerWeapons.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/PostProcessPass.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <array>

namespace game {

GHOSTLINE_REFLECT(WeaponSelectionScript, t) {
    t.field("gameplayScript", &WeaponSelectionScript::gameplayScript)
        .field("playerWeaponScript", &WeaponSelectionScript::playerWeaponScript)
        .field("weaponSelection_UI", &WeaponSelectionScript::weaponSelection_UI)
        .field("TPS_UI", &WeaponSelectionScript::TPS_UI)
        .field("FPS_UI", &WeaponSelectionScript::FPS_UI)
        .field("PauseButton", &WeaponSelectionScript::PauseButton)
        .field("hintButton", &WeaponSelectionScript::hintButton)
        .field("weaponSelection_Button", &WeaponSelectionScript::weaponSelection_Button)
        .field("changeFTPS", &WeaponSelectionScript::changeFTPS)
        .field("tps_Camera", &WeaponSelectionScript::tps_Camera)
        .field("fps_Camera", &WeaponSelectionScript::fps_Camera)
        .field("tps_weapon_array", &WeaponSelectionScript::tps_weapon_array)
        .field("buttonClick_Sound", &WeaponSelectionScript::buttonClick_Sound)
        .op("WeaponSelection_Button_OnClick", &WeaponSelectionScript::WeaponSelection_Button_OnClick)
        .op("Back_Button_OnClick", &WeaponSelectionScript::Back_Button_OnClick)
        .op("NightVision", &WeaponSelectionScript::NightVision)
        .op("SelectWeapon", &WeaponSelectionScript::SelectWeapon);
}

namespace {

// One choice on the panel. A row's position in kWeapons is also the index into tps_weapon_array
// and the shared weaponIndex, so the order of rows matters. Slots run one higher because the
// manager's slot 0 is empty-handed: "mp5" has index 1 and slot 2.
struct WeaponRow {
    const char* panelName;  ///< the name the panel's buttons pass
    const char* weaponName; ///< GameConstants.weaponName
    int32_t slot;           ///< the weapon manager's slot
};
constexpr std::array<WeaponRow, 3> kWeapons{{{"m1911", "M1911", 1}, {"mp5", "MP5", 2}, {"m200", "M200", 3}}};

}  // namespace

void WeaponSelectionScript::click() {
    if (engine::AudioSource* s = buttonClick_Sound.get()) s->Play();
}

void WeaponSelectionScript::showAgentWeapon(size_t index) {
    // One pass shows the chosen model and hides the others, so two never stay visible together. An
    // index past the end hides them all.
    for (size_t i = 0; i < tps_weapon_array.size(); ++i) setActive(tps_weapon_array[i], i == index);
}

void WeaponSelectionScript::Start() {
    setActive(weaponSelection_UI, false);
    setActive(weaponSelection_Button, false);
    if (!tps_weapon_array.empty()) setActive(tps_weapon_array[0], true);
    // The choice is kept outside this component, so an earlier one is reset here. Both values must
    // match row 0 of kWeapons and the model shown above.
    GameConstants::weaponName = "M1911";
    GameConstants::weaponIndex = 0;
}

void WeaponSelectionScript::WeaponSelection_Button_OnClick() {
    click();
    setActive(weaponSelection_UI, true);
    setActive(weaponSelection_Button, false);
    setActive(PauseButton, false);
    setActive(hintButton, false);
    // Back_Button_OnClick makes the same test to restore the canvas, so changeFTPS has to stay
    // unchanged while the panel is open; otherwise the other view's canvas would appear.
    setActive(changeFTPS ? FPS_UI : TPS_UI, false);
}

void WeaponSelectionScript::Back_Button_OnClick() {
    click();
    setActive(PauseButton, true);
    setActive(hintButton, true);
    setActive(weaponSelection_UI, false);
    setActive(weaponSelection_Button, true);
    setActive(changeFTPS ? FPS_UI : TPS_UI, true);
}

void WeaponSelectionScript::NightVision() {
    click();
    engine::GameObject* cam = (changeFTPS ? fps_Camera : tps_Camera).get();
    // Toggles the effect on the current view's camera alone, so each view keeps its own setting.
    // Without a camera or an effect the panel still closes.
    if (auto* effect = cam ? cam->getComponent<engine::PostProcessPass>() : nullptr)
        effect->setEnabled(!effect->enabled());
    Back_Button_OnClick();
}

// Matches the name exactly, including case. "m200" is found at i = 2: first person asks the
// manager for slot 3, third person shows model 2, and both store "M200" with index 2.
void WeaponSelectionScript::SelectWeapon(std::string weapon) {
    click();
    for (size_t i = 0; i < kWeapons.size(); ++i) {
        const WeaponRow& row = kWeapons[i];
        if (weapon != row.panelName) continue;
        if (changeFTPS) {
            if (PlayerWeapons* weapons = playerWeaponScript.get()) weapons->MyCurrentWeapon(row.slot);
        } else {
            showAgentWeapon(i);
        }
        GameConstants::weaponName = row.weaponName;
        GameConstants::weaponIndex = static_cast<int32_t>(i);
        Back_Button_OnClick();
        return;
    }
    // Reached when no row matched: the shared choice is unchanged and the panel stays open.
    engine::Debug::log("WeaponSelectionScript: unknown weapon \"" + weapon + "\"");
}

}  // namespace game
