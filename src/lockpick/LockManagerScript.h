#pragma once
// LockManagerScript: owns the lock's pin list and assigns the bad-pin tags for a grade;
// every frame, while pick wear is counted, it plays the snap sound when the wear reaches
// the pick's stamina and starts the count again (the pick goes on working).
//
// An assignment for a grade with N bad pins ("Newbie" N = 1 ... "Master" N = 5) tags the
// K-th bad tag "BadPinK" on the pin at the record's K-th stored index, drawing a fresh
// distinct index from the engine's seedable generator for every index above 4 (0 to 3;
// 0 to 4 for "BadPin5"). "Newbie" and "Apprentice" set every pin to "GoodPin" first; the
// other grades leave the pins they do not assign as they are. Multi-pin grades write one
// log line per bad pin, "BadPinN" first: the index drawn ("10" when a stored index was
// used) and the place text ("2 - 1st").
//
// The record is looked up by tag on first use, so the difficulty manager may call an
// assignment before this component's own first frame.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class VariableManager;
class DifficultyManagerScript;

class LockManagerScript : public engine::Component {
    GHOSTLINE_COMPONENT(LockManagerScript, engine::Component)
public:
    engine::Ref<VariableManager> Vman;              ///< the lock record (looked up by tag)
    engine::Ref<DifficultyManagerScript> dMan;      ///< set in the scene; nothing here reads it
    engine::Ref<engine::GameObject> soundSnap;      ///< audio source: the pick snaps
    engine::Ref<engine::GameObject> soundPinReset;  ///< set in the scene; nothing here plays it
    engine::Ref<engine::Text> displayDif;           ///< the lock canvas's label
    /// The five pins; the list position is the pin index 0 to 4. An empty entry, or an
    /// index past the list, is skipped when tagging.
    std::vector<engine::Ref<engine::GameObject>> Pins;

    /// The label text written every frame while wear is counted.
    static constexpr std::string_view kLabel = "Door Cracking";

    void SetNewbie() { assign(1); }
    void SetApprentice() { assign(2); }
    void SetPioneer() { assign(3); }
    void SetProfessional() { assign(4); }
    void SetMaster() { assign(5); }
    /// Adds one to the record's wear (the wear volume calls this).
    void LockpickDamage();

    /// Sets `tag` on pin `index`; does nothing for an index outside the list or an empty entry.
    void tagPin(int32_t index, std::string_view tag);
    /// The record, looked up by tag when not known yet; nullptr when there is none.
    VariableManager* record();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetAllPinsToGood();
    void assign(int32_t badPins);
};

}  // namespace game
