#pragma once
// ShotReaction: what a first-person shot does to the object of the collider it strikes,
// besides leaving its mark: the object message `message` goes to that object (the scene
// names it, a lamp's "DestroyLight"), with no receiver required. The kit's weapon looks
// for it on the struck collider's own object, as it does for a ShotTarget.
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class ShotReaction final : public Component {
    GHOSTLINE_COMPONENT(ShotReaction, Component)
public:
    std::string message;
    int32_t shots = 0;  ///< shots taken (read)

    /// One shot struck this object.
    void Shot();
};

}  // namespace engine
