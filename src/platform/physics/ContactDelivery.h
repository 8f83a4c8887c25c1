#pragma once
// Handing a contact event to the components of the objects involved, for the 3D and the
// 2D world alike. Internal to physics.
#include "platform/physics/ContactTracker.h"
#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <exception>
#include <string>
#include <vector>

namespace engine::physics_detail {

/// "OnTriggerEnter", "OnCollisionStay2D", ...
inline const char* hookName(bool trigger, ContactEvent kind, bool twoD) {
    static const char* const names[2][2][3] = {
        {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"}, {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}},
        {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
         {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}}};
    return names[twoD][trigger][static_cast<int>(kind)];
}

/// Calls `call(component)` for every enabled component of each active object in
/// `targets` (null entries skipped). Receivers may add, remove, deactivate or destroy
/// anything: the components are walked over a snapshot of ids (kept in `scratch`), and
/// each is checked again just before its call. An exception is logged, not passed on.
template <class Call>
void callReceivers(GameObject* const (&targets)[2], std::vector<ObjectId>& scratch, const char* hook, Call&& call) {
    for (GameObject* target : targets) {
        if (!target || !target->activeInHierarchy()) continue;
        scratch.clear();
        for (auto& c : target->components()) scratch.push_back(c->id());
        for (ObjectId id : scratch) {
            auto* c = static_cast<Component*>(Object::resolve(id));
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                call(*c);
            } catch (const std::exception& ex) {
                Debug::log(std::string("exception in ") + c->type().name + "." + hook + ": " + ex.what());
            }
        }
    }
}

}  // namespace engine::physics_detail
