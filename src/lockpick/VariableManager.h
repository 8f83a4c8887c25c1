#pragma once
// VariableManager: the lock record. It holds the difficulty grade, the indices of the bad
// pins, the reset flags read at every scene creation, and the pick's wear. One record per
// process: VmanManager creates it from its template when no object tagged
// "VariableManager" exists, and the record keeps its object across scene loads. It lives
// in memory only (nothing goes to the settings store).
//
// Components find it through find() (the tag lookup scans the scene: do it on the first
// frame, not every frame). Main thread only.
#include "lockpick/LockGrade.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class VariableManager : public engine::Component {
    GHOSTLINE_COMPONENT(VariableManager, engine::Component)
public:
    /// Index (0 to 4) in the lock manager's pin list of the pin tagged "BadPin1" ...
    /// "BadPin5"; above 4 means none is assigned (99 is written for that).
    int32_t theBadPin1 = LockGrade::kUnassigned;
    int32_t theBadPin2 = LockGrade::kUnassigned;
    int32_t theBadPin3 = LockGrade::kUnassigned;
    int32_t theBadPin4 = LockGrade::kUnassigned;
    int32_t theBadPin5 = LockGrade::kUnassigned;
    /// A fresh assignment is due at the next scene creation.
    bool needsReset = false;
    /// The stored assignment is given back at the next scene creation.
    bool resetSame = false;
    /// The grade name; "none" until the difficulty manager's first frame.
    std::string difficulty{LockGrade::kNone};
    /// Pick wear is counted (template data).
    bool pickBreaks = false;
    /// Wear so far: one per passage of the pick through the wear volume.
    int32_t lockpickDamage = 0;
    /// Wear at which the pick snaps (plays the snap sound; the count starts again).
    int32_t lockpickStamina = 1;

    /// The record of the current engine: the component on the active object tagged
    /// "VariableManager", or nullptr.
    static VariableManager* find();
    /// The record `known` names; when it is empty, looks the record up by tag and keeps it
    /// there (a component's own record field).
    static VariableManager* find(engine::Ref<VariableManager>& known);

    /// theBadPin1 ... theBadPin5 for k = 1 ... 5 (k outside that range is a programmer error).
    int32_t& badPin(int32_t k);
    /// Writes 99 (none assigned) to every index.
    void clearBadPins();

    /// Keeps the record's object across scene loads.
    void Awake() override;
};

}  // namespace game
