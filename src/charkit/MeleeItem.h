#pragma once
// MeleeItem: the base of every piece of melee equipment; `active` is true while the item
// is in its attack window.
#include "platform/scene/Component.h"

namespace game {

class MeleeItem : public engine::Component {
    GHOSTLINE_COMPONENT(MeleeItem, engine::Component)
public:
    bool active = false;
    void SetActive(bool value) { active = value; }
};

}  // namespace game
