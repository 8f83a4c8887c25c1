#include "charkit/InstantiateStepMark.h"

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/gtx/quaternion.hpp>

namespace game {

GHOSTLINE_REFLECT(InstantiateStepMark, t) {
    t.field("stepMark", &InstantiateStepMark::stepMark)
        .field("stepLayer", &InstantiateStepMark::stepLayer)
        .field("timeToDestroy", &InstantiateStepMark::timeToDestroy)
        .op("StepMark", &InstantiateStepMark::StepMark);
}

void InstantiateStepMark::StepMark(engine::GameObject* foot) {
    engine::Engine& e = gameObject().engine();
    // The spawned object is made per step: it always goes after its lifetime, decal or
    // not, or every step would leave one behind.
    e.Destroy(&gameObject(), timeToDestroy);
    if (!foot) return;
    engine::Vec3 up = foot->transform().up();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position() + engine::Vec3(0, 0.1f, 0), -up, hit, 1, stepLayer)) return;
    if (!stepMark) return;
    engine::Quat rot = glm::rotation(up, hit.normal) * foot->transform().rotation();
    if (engine::GameObject* mark = e.Instantiate(*stepMark, hit.point, rot)) e.Destroy(mark, timeToDestroy);
}

}  // namespace game
