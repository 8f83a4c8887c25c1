#pragma once
// RangeScope: the practice level's spotting scope, a touch-aimed view of the dummies.
// Enter() hands the view to the scope rig (a TouchScriptNavy whose first child carries
// the scope camera, drawn over the level's), hides the range's own controls and shows the
// scope's; Leave() and the back key give them back. In the scope the rig does the aiming
// (a drag turns it within its limits, its zoom area narrows the view); each new press on
// its fire area is one shot along the rig's centre ray, up to `range` units: a practice
// dummy struck there takes `damage` ("TakeDamage", as a melee hit does).
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class TouchScriptNavy;
class TrainingLevel;

class RangeScope final : public engine::Component {
    GHOSTLINE_COMPONENT(RangeScope, engine::Component)
public:
    engine::Ref<TouchScriptNavy> rig;             ///< off until Enter
    engine::Ref<engine::GameObject> controls;     ///< the range's own controls, hidden in the scope
    engine::Ref<engine::GameObject> scopeControls;  ///< the scope's overlay (fire and zoom marks, BACK)
    engine::Ref<TrainingLevel> trainingLevel;     ///< its back key would leave the level: held off in the scope
    int32_t damage = 25;
    float range = 60;  ///< world units
    int32_t shots = 0;  ///< read: shots fired through the scope
    int32_t hits = 0;   ///< read: shots that struck something that takes damage

    bool inScope() const;
    void Enter();
    void Leave();

    void Update() override;
    void LateUpdate() override;

private:
    void shoot();
    bool wasFiring_ = false;
};

}  // namespace game
