#pragma once
// The click every operation bound to a button plays before anything else.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

namespace game {

/// Plays `clickSound` from its start; an unset source (a scene without one) is skipped.
void playButtonClick(const engine::Ref<engine::AudioSource>& clickSound);

}  // namespace game
