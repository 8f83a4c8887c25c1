/*
 * Stores the lock's shared state and gives other components two ways to reach it: a tag search,
 * and a cached form that searches only while the caller's reference is empty. The indices are
 * separate fields for scene data, and badPin maps a number to one of them so that code can loop.
 */
#include "lockpick/VariableManager.h"

#include "core/GameNames.h"
#include "platform/scene/Engine.h"

#include <cassert>

namespace game {

namespace {
std::string checkRecord(VariableManager& v) {
    if (v.lockpickDamage < 0) return "lockpickDamage: must be 0 or more";
    // Stamina matters only while wear is counted, so a template with pickBreaks off may leave it
    // at 0.
    if (v.pickBreaks && v.lockpickStamina < 1) return "lockpickStamina: must be 1 or more when pickBreaks is on";
    return "";
}
}  // namespace

GHOSTLINE_REFLECT(VariableManager, t) {
    t.field("theBadPin1", &VariableManager::theBadPin1)
        .field("theBadPin2", &VariableManager::theBadPin2)
        .field("theBadPin3", &VariableManager::theBadPin3)
        .field("theBadPin4", &VariableManager::theBadPin4)
        .field("theBadPin5", &VariableManager::theBadPin5)
        .field("needsReset", &VariableManager::needsReset)
        .field("resetSame", &VariableManager::resetSame)
        .field("difficulty", &VariableManager::difficulty)
        .field("pickBreaks", &VariableManager::pickBreaks)
        .field("lockpickDamage", &VariableManager::lockpickDamage)
        .field("lockpickStamina", &VariableManager::lockpickStamina)
        .validate(&checkRecord);
}

VariableManager* VariableManager::find() {
    engine::GameObject* g = engine::GameObject::FindWithTag(Tags::variableManager);
    return g ? g->getComponent<VariableManager>() : nullptr;
}

VariableManager* VariableManager::find(engine::Ref<VariableManager>& known) {
    // If the search finds nothing the reference stays empty, and the next call searches again.
    if (!known) known = find();
    return known.get();
}

int32_t& VariableManager::badPin(int32_t k) {
    // With NDEBUG defined the assert vanishes, and a k outside 1 to 5 reaches the default case,
    // theBadPin5.
    assert(k >= 1 && k <= 5);
    switch (k) {
        case 1: return theBadPin1;
        case 2: return theBadPin2;
        case 3: return theBadPin3;
        case 4: return theBadPin4;
        default: return theBadPin5;
    }
}

void VariableManager::clearBadPins() {
    for (int32_t k = 1; k <= 5; ++k) badPin(k) = LockGrade::kUnassigned;
}

void VariableManager::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

}  // namespace game
