#pragma once
// LockpickDamage: the wear volume, a 2D trigger that the pick passes through on every
// push. While the record counts wear (pickBreaks), each entry of a collider whose object
// is tagged "Lockpick" adds one to the record's wear through the lock manager, which
// plays the snap sound at the pick's stamina.
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

namespace game {

class VariableManager;
class LockManagerScript;

class LockpickDamage : public engine::Component {
    GHOSTLINE_COMPONENT(LockpickDamage, engine::Component)
public:
    engine::Ref<VariableManager> Vman;          ///< the lock record (looked up by tag on the first frame)
    engine::Ref<LockManagerScript> lockMan;     ///< counts the wear; set in the scene
    engine::Ref<engine::GameObject> soundMiss;  ///< set in the scene; nothing here plays it

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
