/*
 * Feeds keyboard state into the input object shared with the on-screen buttons. Update turns fire
 * and zoom into start and stop calls and copies the other keys as holds or one-frame presses;
 * LateUpdate clears the presses, and OnDisable releases what the keys still hold.
 */
#include "firstperson/FirstPersonKeys.h"

#include "core/GameConstants.h"
#include "firstperson/InputControl.h"
#include "firstperson/WeaponSelectionScript.h"
#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(FirstPersonKeys, t) {
    t.field("input", &FirstPersonKeys::input)
        .field("weaponSelectionScript", &FirstPersonKeys::weaponSelectionScript);
}

void FirstPersonKeys::Update() {
    using engine::KeyCode;
    InputControl* in = input.get();
    if (!in) return;
    // Leaves the hold flags and firing_ as they were, so play resumes from the same state.
    if (GameConstants::isGamePause || GameConstants::isGameOver || GameConstants::isLevelComplete) return;
    const auto& keys = gameObject().engine().subsystem<engine::InputState>();
    // Only the key's own edges touch the shared flags: a held on-screen button is left be.
    if (keys.getKeyDown(KeyCode::F)) {
        in->DoFire(true);
        firing_ = true;
    } else if (firing_ && !keys.getKey(KeyCode::F)) {
        // Tests that the key is up instead of waiting for its release edge, so a key let go during
        // a pause still ends the fire on the first Update afterwards.
        in->DoFire(false);
        firing_ = false;
    }
    if (keys.getKeyDown(KeyCode::Z)) {
        in->StartZooming(true);
        zooming_ = true;
    } else if (zooming_ && !keys.getKey(KeyCode::Z)) {
        in->StartZooming(false);
        zooming_ = false;
    }
    // Unlike fire and zoom, these are overwritten every frame, false included.
    in->sprintHold = keys.getKey(KeyCode::LeftShift);
    in->crouchHold = keys.getKey(KeyCode::C);
    in->leanLeftHold = keys.getKey(KeyCode::V);
    in->leanRightHold = keys.getKey(KeyCode::B);
    in->proneHold = keys.getKey(KeyCode::X);
    in->jumpPress = keys.getKeyDown(KeyCode::Space);
    in->selectPrevPress = keys.getKeyDown(KeyCode::Q);
    in->selectNextPress = keys.getKeyDown(KeyCode::E);
    in->dropPress = keys.getKeyDown(KeyCode::G);
    if (WeaponSelectionScript* panel = weaponSelectionScript.get()) {
        // The chain allows one selection per frame; with several keys pressed together the lowest
        // digit wins.
        if (keys.getKeyDown(KeyCode::Alpha1)) panel->SelectWeapon("m1911");
        else if (keys.getKeyDown(KeyCode::Alpha2)) panel->SelectWeapon("mp5");
        else if (keys.getKeyDown(KeyCode::Alpha3)) panel->SelectWeapon("m200");
    }
}

void FirstPersonKeys::LateUpdate() {
    // Presses last one frame: every reader has run its Update by now.
    if (InputControl* in = input.get()) {
        in->jumpPress = false;
        in->selectPrevPress = false;
        in->selectNextPress = false;
        in->dropPress = false;
    }
}

void FirstPersonKeys::OnDisable() {
    InputControl* in = input.get();
    if (!in) return;
    // Stops only what a key started, so fire or zoom begun by an on-screen button goes on.
    if (firing_) in->DoFire(false);
    if (zooming_) in->StartZooming(false);
    firing_ = zooming_ = false;
    // Update no longer runs to clear the holds, so a held key would otherwise leave the player
    // sprinting or crouching.
    in->sprintHold = false;
    in->crouchHold = false;
    in->leanLeftHold = in->leanRightHold = in->proneHold = false;
}

}  // namespace game
