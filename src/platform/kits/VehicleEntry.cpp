/*
 * Offers a button while the driver stands in this object's trigger volume, and switches the scene
 * from walking to driving when GetIn is called. The trigger callbacks only show or hide the
 * button; GetIn is also registered as an operation, so it can be called by name.
 */
#include "platform/kits/VehicleEntry.h"

#include "platform/audio/AudioSource.h"
#include "platform/kits/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(VehicleEntry, t) {
    t.field("driverTag", &VehicleEntry::driverTag)
        .field("getInButton", &VehicleEntry::getInButton)
        .field("driver", &VehicleEntry::driver)
        .field("driverUI", &VehicleEntry::driverUI)
        .field("vehicleUI", &VehicleEntry::vehicleUI)
        .field("vehicleCamera", &VehicleEntry::vehicleCamera)
        .field("vehicle", &VehicleEntry::vehicle)
        .field("button", &VehicleEntry::button)
        .op("GetIn", &VehicleEntry::GetIn);
}

namespace {
// Lets the references be left empty: a null object is skipped.
void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

bool VehicleEntry::isDriver(const Collider& other) const {
    if (!other.gameObject().CompareTag(driverTag)) return false;
    // The parked vehicle stands in its own volume and may carry the driver's tag.
    const VehicleController* own = vehicle.get();
    // A collider without a Rigidbody passes on its tag alone; one whose body belongs to the
    // vehicle's own object is refused.
    return !own || other.attachedRigidbody() == nullptr ||
           &other.attachedRigidbody()->gameObject() != &own->gameObject();
}

void VehicleEntry::OnTriggerStay(Collider& other) {
    if (isDriver(other)) setActive(getInButton, true);
}

void VehicleEntry::OnTriggerExit(Collider& other) {
    if (isDriver(other)) setActive(getInButton, false);
}

void VehicleEntry::GetIn() {
    if (button) button->Play();
    setActive(getInButton, false);
    // With its colliders off, the volume stops reporting the driver, so OnTriggerStay cannot bring
    // the button back.
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(false);
    setActive(driverUI, false);
    setActive(driver, false);
    for (GameObject* ui : vehicleUI) setActive(ui, true);
    setActive(vehicleCamera, true);
    // From here on the controller reads its axes instead of holding the brake.
    if (vehicle) vehicle->driving = true;
}

}  // namespace engine
