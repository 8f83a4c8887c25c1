#include "lockpick/DifficultyManagerScript.h"

#include "lockpick/LockGrade.h"
#include "lockpick/LockManagerScript.h"
#include "lockpick/VariableManager.h"
#include "platform/scene/Debug.h"

namespace game {

GHOSTLINE_REFLECT(DifficultyManagerScript, t) {
    t.field("vman", &DifficultyManagerScript::vman)
        .field("lMan", &DifficultyManagerScript::lMan)
        .op("ChangeDifficulty", &DifficultyManagerScript::ChangeDifficulty)
        .op("SetDifficulty", &DifficultyManagerScript::SetDifficulty);
}

VariableManager* DifficultyManagerScript::record() { return VariableManager::find(vman); }

void DifficultyManagerScript::Start() {
    VariableManager* v = record();
    if (!v) {
        engine::Debug::log("DifficultyManagerScript on '" + gameObject().path() +
                           "': no lock record (no active object tagged \"VariableManager\")");
        return;
    }
    if (v->difficulty == LockGrade::kNone) {
        v->difficulty = std::string(LockGrade::kNewbie);
        v->needsReset = true;
        SetDifficulty(v->difficulty);
    } else if (v->needsReset) {
        SetDifficulty(v->difficulty);
    } else if ((v->resetSame || holdsStoredPins(*v)) && LockGrade::badPinCount(v->difficulty) > 0) {
        // After a door opens the agent controller draws the next lock's pins while the old
        // lock is still on screen, which clears needsReset. The next level's lock (a new
        // scene, its pins all "GoodPin") must take that draw, or it would have no bad pin
        // and open in any order.
        restoreStoredPins(*v);
    }
}

bool DifficultyManagerScript::holdsStoredPins(VariableManager& v) {
    int32_t n = LockGrade::badPinCount(v.difficulty);
    for (int32_t k = 1; k <= n; ++k)
        if (v.badPin(k) >= 0 && v.badPin(k) < LockGrade::kPinCount) return true;
    return false;
}

void DifficultyManagerScript::restoreStoredPins(VariableManager& v) {
    if (!lMan) return;
    int32_t n = LockGrade::badPinCount(v.difficulty);
    for (int32_t k = 1; k <= n; ++k) {
        int32_t index = v.badPin(k);
        // No flow stores "none" (above 4) while resetSame is set; should one come, it
        // names no pin, so it is skipped rather than read past the list.
        if (index < 0 || index >= LockGrade::kPinCount) continue;
        lMan->tagPin(index, LockGrade::badPinTag(k));
    }
}

void DifficultyManagerScript::ChangeDifficulty(std::string dif) {
    VariableManager* v = record();
    if (!v) return;
    v->difficulty = std::move(dif);
    v->needsReset = true;
    v->resetSame = false;
}

void DifficultyManagerScript::SetDifficulty(std::string) {
    VariableManager* v = record();
    if (!v) return;
    v->clearBadPins();
    if (!lMan) return;
    switch (LockGrade::badPinCount(v->difficulty)) {
        case 1: lMan->SetNewbie(); break;
        case 2: lMan->SetApprentice(); break;
        case 3: lMan->SetPioneer(); break;
        case 4: lMan->SetProfessional(); break;
        case 5: lMan->SetMaster(); break;
        default: break;  // an unknown grade leaves the pin tags as they are
    }
}

}  // namespace game
