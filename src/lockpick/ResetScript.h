#pragma once
// ResetScript: a button that starts the level again with a fresh lock: it marks the lock
// record for a fresh assignment and loads the scene named `level` (at the end of the
// frame, as every scene load).
#include "platform/scene/Component.h"

#include <string>

namespace game {

class VariableManager;

class ResetScript : public engine::Component {
    GHOSTLINE_COMPONENT(ResetScript, engine::Component)
public:
    engine::Ref<VariableManager> varMan;  ///< the lock record (looked up by tag on the first frame)
    std::string level;                    ///< scene to load; set in the scene

    /// Sets needsReset, clears resetSame and loads `level` by name. Bound to a button.
    void ResetLevel();

    void Start() override;
};

}  // namespace game
