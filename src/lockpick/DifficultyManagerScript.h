#pragma once
// DifficultyManagerScript: keeps the lock record's grade and, on the first frame of every
// scene, reads the record's flags to decide the pin tags:
//   - grade "none" (the first lock of the process): the grade becomes "Newbie" and the
//     pins get a fresh assignment;
//   - needsReset: a fresh assignment for the stored grade;
//   - resetSame (and a known grade): the stored bad pins get their tags back, without a
//     draw and without setting the other pins to "GoodPin"; a stored index above 4 is
//     skipped (it names no pin);
//   - a known grade whose bad pins are stored (the fresh draw made after the previous
//     lock's door opened, meant for the next lock): the stored pins get their tags, as
//     for resetSame, so the next level's lock has its bad pin too;
//   - otherwise the pins keep the tags the scene gives them.
// Called by the lock (ChangeDifficulty after the pins are thrown back) and by the agent
// controller (SetDifficulty after a door has opened). Main thread only.
#include "platform/scene/Component.h"

#include <string>

namespace game {

class VariableManager;
class LockManagerScript;

class DifficultyManagerScript : public engine::Component {
    GHOSTLINE_COMPONENT(DifficultyManagerScript, engine::Component)
public:
    engine::Ref<VariableManager> vman;     ///< the lock record (looked up by tag on the first frame)
    engine::Ref<LockManagerScript> lMan;   ///< does the assignments; set in the scene

    /// Stores `dif` as the grade and marks the record for a fresh assignment at the next
    /// scene creation (needsReset true, resetSame false). Changes no pin tag.
    void ChangeDifficulty(std::string dif);
    /// Clears the stored indices and assigns the pins for the record's grade; the
    /// argument is not used (the record's grade decides). Any other grade assigns nothing.
    void SetDifficulty(std::string dif);

    void Start() override;

private:
    VariableManager* record();
    void restoreStoredPins(VariableManager& v);
    /// True when one of the grade's bad pins has a stored index (0 to 4).
    static bool holdsStoredPins(VariableManager& v);
};

}  // namespace game
