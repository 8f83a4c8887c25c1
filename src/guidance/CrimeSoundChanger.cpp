/*
 * Swaps the gameplay music when the player enters, then disarms the trigger.
 */
#include "guidance/CrimeSoundChanger.h"

#include "core/GameNames.h"
#include "platform/physics/BoxCollider.h"

namespace game {

GHOSTLINE_REFLECT(CrimeSoundChanger, t) {
    t.field("gamePlay_AudioSource", &CrimeSoundChanger::gamePlay_AudioSource)
        .field("crimeThief_AudioClip", &CrimeSoundChanger::crimeThief_AudioClip);
}

void CrimeSoundChanger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    if (gamePlay_AudioSource) {
        gamePlay_AudioSource->clip = crimeThief_AudioClip;
        gamePlay_AudioSource->Play();
    }
    // Runs even without a music source, so the first entry uses up the trigger either way. The
    // clip is set before Play so that the new track starts.
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

}  // namespace game
