/*
 * Switches between the range's controls and the scope, and turns presses on the rig's fire area
 * into ray shots. Whether the scope is open is not stored here: it is read from the rig object's
 * active flag, which Enter and Leave set. Update handles leaving, while LateUpdate compares the
 * rig's firing flag with the previous frame's and calls shoot on a rising edge.
 */
#include "charkit/RangeScope.h"

#include "charkit/Damage.h"
#include "charkit/RagdollStandalone.h"
#include "charkit/TrainingLevel.h"
#include "core/ObjectSwitch.h"
#include "firstperson/TouchScriptNavy.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(RangeScope, t) {
    t.field("rig", &RangeScope::rig)
        .field("controls", &RangeScope::controls)
        .field("scopeControls", &RangeScope::scopeControls)
        .field("trainingLevel", &RangeScope::trainingLevel)
        .field("damage", &RangeScope::damage)
        .field("range", &RangeScope::range)
        .field("shots", &RangeScope::shots)
        .field("hits", &RangeScope::hits)
        .op("Enter", &RangeScope::Enter)
        .op("Leave", &RangeScope::Leave);
}

bool RangeScope::inScope() const { return rig && rig->gameObject().activeSelf(); }

void RangeScope::Enter() {
    // A repeated Enter does nothing, so wasFiring_ is not set again in the middle of a scope
    // session.
    if (!rig || inScope()) return;
    rig->gameObject().SetActive(true);
    hide(controls.get());
    show(scopeControls.get());
    if (TrainingLevel* level = trainingLevel.get()) level->setEnabled(false);
    wasFiring_ = true;  // the press that opened the scope is not a shot
}

void RangeScope::Leave() {
    if (!inScope()) return;
    rig->gameObject().SetActive(false);
    show(controls.get());
    hide(scopeControls.get());
    if (TrainingLevel* level = trainingLevel.get()) level->setEnabled(true);
}

void RangeScope::Update() {
    if (inScope() && engine::Input::backKeyDown()) Leave();
}

void RangeScope::LateUpdate() {
    // The rig sets isFiring in its own Update, every frame a finger is on its fire area:
    // a shot is the frame it goes up.
    if (!inScope()) {
        // Forgets the last press while the scope is closed; Enter sets the flag again when it
        // opens.
        wasFiring_ = false;
        return;
    }
    const bool firing = rig->isFiring;
    // Holding a finger down gives one shot: firing values of false, true, true, false over four
    // frames call shoot only in the second. After Enter the flag starts true, so a finger still
    // down must lift first.
    if (firing && !wasFiring_) shoot();
    wasFiring_ = firing;
}

void RangeScope::shoot() {
    // Counted before the ray is cast, so misses raise shots but not hits.
    ++shots;
    engine::RaycastHit hit{};
    if (!engine::Physics::Raycast(rig->ray, hit, range, engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider)
        return;
    engine::GameObject& struck = hit.collider->gameObject();
    // Looks only at the object that owns the struck collider, not its parents. Anything else in
    // the way takes the shot and ends it without a hit.
    if (!struck.getComponent<RagdollStandalone>()) return;
    ++hits;
    Damage d(damage, false, false, &gameObject(), Recoil_ID::low);
    struck.SendMessage("TakeDamage", engine::recordArg(d));
}

}  // namespace game
