#pragma once
// MoneyDisplay: writes the player's money (the stored "pricemoney") into the Text of its
// object whenever the object is shown, and again on its first frame: at a scene load an
// object may be shown before the menu has given the starting money in its own creation
// step, and every creation step has run by the first frame.
#include "platform/scene/Component.h"

namespace game {

class MoneyDisplay : public engine::Component {
    GHOSTLINE_COMPONENT(MoneyDisplay, engine::Component)
public:
    void OnEnable() override;
    void Start() override;

private:
    void refresh();
};

}  // namespace game
