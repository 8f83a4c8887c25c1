#pragma once
// StrikeVolume: a hand or leg volume of the third-person character (a trigger collider on
// its object). It is closed (its colliders out of physics) except during the active
// window of a strike, so it touches only what the blow really reaches, once a blow: a
// volume that opens over something reports it as entered at the next fixed step.
// MeleeStrikes opens and closes it by its animation clips' events.
#include "platform/scene/Component.h"

namespace engine {

class StrikeVolume final : public Component {
    GHOSTLINE_COMPONENT(StrikeVolume, Component)
public:
    /// Open now (read).
    bool isOpen() const { return open_; }
    /// Strikes opened so far (read by tests and scenarios).
    int32_t strikes = 0;

    void Open();
    void Close();

    void Awake() override;

private:
    void setColliders(bool on);
    bool open_ = false;
};

}  // namespace engine
