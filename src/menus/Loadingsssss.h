#pragma once
// Loadingsssss: marks a loading overlay. It has no behaviour: the menu scripts show and
// hide the overlay's object.
#include "platform/scene/Component.h"

namespace game {

class Loadingsssss : public engine::Component {
    GHOSTLINE_COMPONENT(Loadingsssss, engine::Component)
};

}  // namespace game
