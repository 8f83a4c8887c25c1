#include "npc/PrisonAgent.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(PrisonAgent, t) { t.op("StartRunning", &PrisonAgent::StartRunning); }

void PrisonAgent::StartRunning() {
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasParameter("run"))
        animator->SetBool("run", true);
}

}  // namespace game
