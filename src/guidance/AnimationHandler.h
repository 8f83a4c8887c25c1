#pragma once
// AnimationHandler: the level-1 intro camera. Its object carries the camera and the
// clip-animation component with the flight "cameraAnimation"; the mission controller
// starts the flight (clip speed 1) and switches the object off on other levels or when
// the player skips the intro.
//
// For now it is only the marker the mission controller refers to: the tutorial pictures
// shown at the clip's stops, and the call that shows the objective at the end of the
// flight, arrive with the intro camera work.
#include "platform/scene/Component.h"

namespace game {

class AnimationHandler : public engine::Component {
    GHOSTLINE_COMPONENT(AnimationHandler, engine::Component)
};

}  // namespace game
