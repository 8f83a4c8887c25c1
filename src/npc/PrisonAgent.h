#pragma once
// PrisonAgent: the captured agent of level 9. He holds his place (his path mover paused)
// until the mission begins (StartRunning, from the objective's OK), then runs along his
// waypoint path for the exit. Running into a zone tagged "enemystartfiring" sets the
// listed guards firing at him; each burst that hits (EnemyFiring calls Damage) takes 10
// of his health, shown by his health bar's fill. An empty bar kills him once: the guards
// stand down and the mission fails 0.5 s later with the agent-killed title. Reaching the
// zone tagged "level9" wins the mission and stands the guards down (he is out).
//
// His object also carries a hoMove, an Animator with the bools "run", "idle" and "dead",
// and a collider on a kinematic Rigidbody (so that the zones report him). Every scene
// reference is optional; a guard in `Enemies` that no longer exists is skipped.
// Main thread only.
#include "platform/scene/Component.h"

#include <vector>

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class hoMove;

class PrisonAgent : public engine::Component {
    GHOSTLINE_COMPONENT(PrisonAgent, engine::Component)
public:
    /// Health a hitting burst takes.
    static constexpr float kHitDamage = 10;

    /// The guards that fire at him, each carrying an Enemy.
    std::vector<engine::Ref<engine::GameObject>> Enemies;
    /// The frame of his health bar; shown on level 9 only.
    engine::Ref<engine::Image> agentHealthBar;
    /// The bar's fill: its fill amount (0..1) is his health fraction.
    engine::Ref<engine::Image> greenHealthBar;
    float totalHealth = 100;  ///< above 0
    /// Set from totalHealth on the first frame.
    float currentHealth = 0;
    /// True once his death has been handled.
    bool isDead = false;
    engine::Ref<engine::AudioSource> prisonDeathSound;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The mission begins: he runs.
    void StartRunning();
    /// A hitting burst: 10 health off, the bar follows.
    void Damage();
    /// Stands down every listed guard still present.
    void StopEnemyFiring();

private:
    hoMove* mover() const;
    void setBool(const char* parameter, bool on);
    /// His health fraction as shown (the bar's fill, or the plain fraction without a bar).
    float shownHealth() const;
};

}  // namespace game
