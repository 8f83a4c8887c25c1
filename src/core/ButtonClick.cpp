/*
 * Guards the click with a single null test, so button handlers need none.
 */
#include "core/ButtonClick.h"

namespace game {

void playButtonClick(const engine::Ref<engine::AudioSource>& clickSound) {
    if (clickSound) clickSound->Play();
}

}  // namespace game
