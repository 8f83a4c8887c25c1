#pragma once
// VehicleEntry: the on-foot -> driving switch, a trigger volume beside a parked vehicle.
// While a collider tagged `driverTag` stays in it, the get-in button shows; it goes when
// that collider leaves. GetIn (the button) takes the driver off his feet: his overlay and
// his root object go, the driving overlays and the vehicle's camera come, and the vehicle
// is driven. The volume then switches itself off: the vehicle itself (which may carry the
// driver's tag) does not bring the button back, and it never counts as the driver. The way out is the level's get-out zone.
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

class VehicleController;

class VehicleEntry final : public Component {
    GHOSTLINE_COMPONENT(VehicleEntry, Component)
public:
    std::string driverTag = "Player";
    Ref<GameObject> getInButton;
    Ref<GameObject> driver;     ///< the on-foot root, switched off
    Ref<GameObject> driverUI;   ///< the on-foot overlay, switched off
    std::vector<Ref<GameObject>> vehicleUI;  ///< the driving overlays, switched on
    Ref<GameObject> vehicleCamera;           ///< switched on
    Ref<VehicleController> vehicle;          ///< set driving
    Ref<AudioSource> button;    ///< optional click sound, played by GetIn

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void GetIn();

private:
    bool isDriver(const Collider& other) const;
};

}  // namespace engine
