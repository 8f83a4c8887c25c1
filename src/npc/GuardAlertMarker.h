#pragma once
// GuardAlertMarker: the sign above a guard's head that tells the player which guard is on
// to him: `warnMarker` ("?") while the guard's eye holds an off-screen warning, and
// `seenMarker` ("!") once its sighting has counted. On a child of the guard; the eye is
// the guard's EnemyRayCast. Presentation only, and cheap: two flags a frame.
#include "platform/scene/Component.h"

namespace game {

class EnemyRayCast;

class GuardAlertMarker : public engine::Component {
    GHOSTLINE_COMPONENT(GuardAlertMarker, engine::Component)
public:
    engine::Ref<engine::GameObject> warnMarker;
    engine::Ref<engine::GameObject> seenMarker;

    void Start() override;
    void Update() override;

private:
    engine::Ref<EnemyRayCast> eye_;
    bool warnShown_ = false, seenShown_ = false;
};

}  // namespace game
