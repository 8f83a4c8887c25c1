#include "lockpick/LockManagerScript.h"

#include "core/GameNames.h"
#include "lockpick/LockAudio.h"
#include "lockpick/LockGrade.h"
#include "lockpick/VariableManager.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Random.h"

#include <algorithm>
#include <array>
#include <string>

namespace game {

namespace {
std::string checkPins(LockManagerScript& m) {
    if (!m.Pins.empty() && m.Pins.size() != static_cast<size_t>(LockGrade::kPinCount))
        return "Pins: the lock has " + std::to_string(LockGrade::kPinCount) + " pins, the list holds " +
               std::to_string(m.Pins.size());
    return "";
}
}  // namespace

GHOSTLINE_REFLECT(LockManagerScript, t) {
    t.field("Vman", &LockManagerScript::Vman)
        .field("dMan", &LockManagerScript::dMan)
        .field("soundSnap", &LockManagerScript::soundSnap)
        .field("soundPinReset", &LockManagerScript::soundPinReset)
        .field("displayDif", &LockManagerScript::displayDif)
        .field("Pins", &LockManagerScript::Pins)
        .op("SetNewbie", &LockManagerScript::SetNewbie)
        .op("SetApprentice", &LockManagerScript::SetApprentice)
        .op("SetPioneer", &LockManagerScript::SetPioneer)
        .op("SetProfessional", &LockManagerScript::SetProfessional)
        .op("SetMaster", &LockManagerScript::SetMaster)
        .op("LockpickDamage", &LockManagerScript::LockpickDamage)
        .validate(&checkPins);
}

VariableManager* LockManagerScript::record() { return VariableManager::find(Vman); }

// Looked up as early as possible: the difficulty manager's first frame may assign pins
// before this component's own first frame.
void LockManagerScript::Awake() { record(); }
void LockManagerScript::Start() { record(); }

void LockManagerScript::Update() {
    VariableManager* v = Vman.get();
    if (!v || !v->pickBreaks) return;
    // At or past the stamina: a count that skipped the exact value must not wear forever.
    if (v->lockpickDamage >= v->lockpickStamina) {
        playSoundOn(soundSnap);
        v->lockpickDamage = 0;
    }
    if (engine::Text* label = displayDif.get(); label && label->text != kLabel) label->text = kLabel;
}

void LockManagerScript::LockpickDamage() {
    if (VariableManager* v = record()) ++v->lockpickDamage;
}

void LockManagerScript::tagPin(int32_t index, std::string_view tag) {
    if (index < 0 || static_cast<size_t>(index) >= Pins.size()) return;
    if (engine::GameObject* pin = Pins[static_cast<size_t>(index)].get()) pin->setTag(std::string(tag));
}

void LockManagerScript::SetAllPinsToGood() {
    for (auto& pin : Pins)
        if (pin) pin->setTag(std::string(Tags::goodPin));
}

void LockManagerScript::assign(int32_t badPins) {
    VariableManager* v = record();
    if (!v) return;
    if (badPins <= 2) SetAllPinsToGood();
    v->needsReset = false;

    // What the log shows for each K: the index drawn, or 10 when a stored index was used.
    std::array<int32_t, 6> shown{};
    std::array<int32_t, 5> drawn{};
    size_t drawnCount = 0;
    for (int32_t k = 1; k <= badPins; ++k) {
        int32_t& index = v->badPin(k);
        if (index >= LockGrade::kPinCount) {  // none stored: draw one
            // Only indices drawn in this call are avoided. The loop always ends: before
            // the K-th draw at most K - 1 of the range's four values (five for
            // "BadPin5") are taken.
            int32_t top = k == 5 ? 5 : 4;
            int32_t r;
            do r = engine::Rng::range(0, top);
            while (std::find(drawn.begin(), drawn.begin() + drawnCount, r) != drawn.begin() + drawnCount);
            drawn[drawnCount++] = r;
            index = r;
            shown[static_cast<size_t>(k)] = r;
        } else {
            shown[static_cast<size_t>(k)] = 10;
        }
        tagPin(index, LockGrade::badPinTag(k));
    }
    if (badPins < 2) return;
    for (int32_t k = badPins; k >= 1; --k)
        engine::Debug::log(std::to_string(shown[static_cast<size_t>(k)]) + std::string(LockGrade::placeText(k)));
}

}  // namespace game
