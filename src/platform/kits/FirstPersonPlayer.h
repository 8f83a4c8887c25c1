#pragma once
// FirstPersonPlayer: the first-person kit's player component, as far as the game reaches
// it: hit points with a maximum, the zoomed (aiming down the sights) state, and damage.
// The hit that takes the hit points to 0 or below kills the player: it runs onDeath once
// (the scene binds the mission's failure step there); later damage does nothing.
#include "platform/scene/Component.h"
#include "platform/ui/EventCall.h"

#include <vector>

namespace engine {

class FirstPersonPlayer final : public Component {
    GHOSTLINE_COMPONENT(FirstPersonPlayer, Component)
public:
    float hitPoints = 100;
    float maximumHitPoints = 100;  ///< above 0
    bool zoomed = false;
    std::vector<EventCall> onDeath;

    /// Takes `damage` hit points (negative heals, up to the maximum). Any time.
    void ApplyDamage(float damage);
    bool isDead() const { return dead_; }

private:
    bool dead_ = false;
};

}  // namespace engine
