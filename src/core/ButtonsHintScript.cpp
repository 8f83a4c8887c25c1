/*
 * Swaps the controls-hint panel with the play interface: opening hides the buttons and the current
 * view's overlay, closing shows them again. Both handlers ask viewOverlay which overlay that is,
 * so a change of view between the two clicks is taken into account.
 */
#include "core/ButtonsHintScript.h"
#include "core/ButtonClick.h"

#include "core/ObjectSwitch.h"
#include "firstperson/WeaponSelectionScript.h"

namespace game {

GHOSTLINE_REFLECT(ButtonsHintScript, t) {
    t.field("buttonsHint_UI", &ButtonsHintScript::buttonsHint_UI)
        .field("weaponSelectionButton", &ButtonsHintScript::weaponSelectionButton)
        .field("TPS_UI", &ButtonsHintScript::TPS_UI)
        .field("FPS_UI", &ButtonsHintScript::FPS_UI)
        .field("hintButton", &ButtonsHintScript::hintButton)
        .field("pauseButton", &ButtonsHintScript::pauseButton)
        .field("buttonClick_Sound", &ButtonsHintScript::buttonClick_Sound)
        .field("changeFTPS", &ButtonsHintScript::changeFTPS)
        .field("weaponSelectionScript", &ButtonsHintScript::weaponSelectionScript)
        .op("hint_Button_OnClick", &ButtonsHintScript::hint_Button_OnClick)
        .op("Back_Button_OnClick", &ButtonsHintScript::Back_Button_OnClick);
}

void ButtonsHintScript::Start() {
    hide(buttonsHint_UI);
    hide(hintButton);
}

// Can return null, since both overlays are optional. With the own flag true and the weapon panel's
// flag false, the own flag drops and TPS_UI is returned; with no weapon panel set, the flag stays
// true and FPS_UI is returned.
engine::GameObject* ButtonsHintScript::viewOverlay() {
    // Only ever cleared here, never set: the switch to first person sets both flags.
    if (changeFTPS && weaponSelectionScript && !weaponSelectionScript->changeFTPS) changeFTPS = false;
    return changeFTPS ? FPS_UI.get() : TPS_UI.get();
}

void ButtonsHintScript::hint_Button_OnClick() {
    playButtonClick(buttonClick_Sound);
    show(buttonsHint_UI);
    hide(hintButton);
    hide(pauseButton);
    hide(weaponSelectionButton);
    hide(viewOverlay());
}

void ButtonsHintScript::Back_Button_OnClick() {
    playButtonClick(buttonClick_Sound);
    show(pauseButton);
    hide(buttonsHint_UI);
    show(hintButton);
    show(weaponSelectionButton);
    show(viewOverlay());
}

}  // namespace game
