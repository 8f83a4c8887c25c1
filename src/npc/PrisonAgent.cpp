/*
 * Runs the prisoner from waiting to escape or death. Damage only lowers the health and the bar;
 * Update polls the result and handles the death, so the failure follows in an Update rather than
 * inside the hit. OnTriggerEnter handles the zones, and both endings stop the mover, stand the
 * guards down and report to the GameOverScript if one is found.
 */
#include "npc/PrisonAgent.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "core/NumberFormat.h"
#include "npc/Enemy.h"
#include "npc/hoMove.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kFailureDelay = 0.5f;

// Looked up by name when the mission ends; callers test for null, so without it the rest of the
// ending still runs.
GameOverScript* missionEnd() {
    engine::GameObject* g = engine::GameObject::Find(Objects::gameOverScript);
    return g ? g->getComponent<GameOverScript>() : nullptr;
}
}  // namespace

GHOSTLINE_REFLECT(PrisonAgent, t) {
    t.field("Enemies", &PrisonAgent::Enemies)
        .field("agentHealthBar", &PrisonAgent::agentHealthBar)
        .field("greenHealthBar", &PrisonAgent::greenHealthBar)
        .field("totalHealth", &PrisonAgent::totalHealth)
        .field("currentHealth", &PrisonAgent::currentHealth)
        .field("isDead", &PrisonAgent::isDead)
        .field("prisonDeathSound", &PrisonAgent::prisonDeathSound)
        .op("StartRunning", &PrisonAgent::StartRunning)
        .op("Damage", &PrisonAgent::Damage)
        .op("StopEnemyFiring", &PrisonAgent::StopEnemyFiring)
        .validate([](PrisonAgent& p) -> std::string {
            // Damage and shownHealth both divide by totalHealth.
            return p.totalHealth > 0 ? "" : "totalHealth: must be above 0";
        });
}

void PrisonAgent::Start() {
    currentHealth = totalHealth;
    // Paused rather than stopped: StartRunning sets him off with Resume.
    if (hoMove* m = mover()) m->Pause();
    if (agentHealthBar) agentHealthBar->gameObject().SetActive(GameConstants::LevelNo == GameConstants::kRescueLevel);
}

void PrisonAgent::Update() {
    // Relies on Start having filled currentHealth: without a bar, 0 / 100 would count as dead at
    // once. With a bar its fill decides, and Start does not set that, so it must begin above 0.
    if (isDead || shownHealth() > 0) return;
    engine::Debug::log("Agen is dead");
    if (hoMove* m = mover()) m->Stop();
    setBool("run", false);
    setBool("idle", true);
    setBool("dead", true);
    if (prisonDeathSound) prisonDeathSound->Play();
    GameConstants::isGameOver = true;
    GameConstants::isAgentKilled = true;
    StopEnemyFiring();
    if (GameOverScript* end = missionEnd()) end->MissionFailed(kFailureDelay);
    // Ends the polling: while the health stays at 0 or below, the sound and the failure would
    // otherwise repeat every frame.
    isDead = true;
}

void PrisonAgent::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.CompareTag(Tags::level9)) {
        if (hoMove* m = mover()) m->Stop();
        setBool("run", false);
        // Out of the exit he is safe: guards still firing would go on hurting him, and could
        // kill him after the mission was won.
        StopEnemyFiring();
        if (GameOverScript* end = missionEnd()) end->MissionSuccessful();
        // Switched off so that entering the same exit again cannot report a second success.
        zone.SetActive(false);
    } else if (zone.CompareTag(Tags::enemyStartFiring)) {
        engine::Debug::log("got to fire");
        for (const auto& g : Enemies)
            if (g)
                if (auto* enemy = g->getComponent<Enemy>()) enemy->NowFiring();
    }
}

void PrisonAgent::StartRunning() {
    if (hoMove* m = mover()) m->Resume();
    setBool("run", true);
}

void PrisonAgent::Damage() {
    // Not clamped: from 100, three hits leave 70 and a fill of 0.7, the tenth leaves 0, and an
    // eleventh would leave -10 and pass -0.1 to the bar.
    currentHealth -= kHitDamage;
    engine::Debug::log("current health: " + formatNumber(currentHealth));
    const float fraction = currentHealth / totalHealth;
    engine::Debug::log("sprite health: " + formatNumber(fraction));
    if (greenHealthBar) greenHealthBar->setFillAmount(fraction);
}

void PrisonAgent::StopEnemyFiring() {
    for (const auto& g : Enemies)
        if (g)
            if (auto* enemy = g->getComponent<Enemy>()) enemy->StopFiring();
}

// Looked up on each call instead of being kept; it is null when his object has no hoMove, so
// callers test it.
hoMove* PrisonAgent::mover() const { return getComponent<hoMove>(); }

void PrisonAgent::setBool(const char* parameter, bool on) {
    // The parameter is checked first, so an Animator that lacks "run", "idle" or "dead" is skipped
    // for that one.
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasParameter(parameter))
        animator->SetBool(parameter, on);
}

float PrisonAgent::shownHealth() const {
    // Without a bar in the scene his own health decides, so that he can still die.
    return greenHealthBar ? greenHealthBar->fillAmount() : currentHealth / totalHealth;
}

}  // namespace game
