/*
 * Turns a foot's trigger contact into a step report. Start finds the dispatcher among the parents,
 * and each contact then reads a name from the touched object's renderer and passes it on with this
 * foot as sender. Ground without a usable material is ignored.
 */
#include "charkit/FootStepTrigger.h"

#include "charkit/FootStepHandler.h"
#include "charkit/FootstepDispatcher.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace game {

GHOSTLINE_REFLECT(FootStepTrigger, t) { t.field("_trigger", &FootStepTrigger::_trigger).field("_fT", &FootStepTrigger::_fT); }

engine::Collider* FootStepTrigger::trigger() {
    if (!_trigger) _trigger = gameObject().getComponent<engine::Collider>();
    return _trigger.get();
}

void FootStepTrigger::Start() {
    _fT = gameObject().getComponentInParent<FootstepDispatcher>();
    if (!_fT) {
        engine::Debug::log(gameObject().name() + " cannot find its footstep dispatcher");
        // This switches off the whole object, not just the component, so the foot's other
        // components stop with it.
        gameObject().SetActive(false);
    }
}

void FootStepTrigger::OnTriggerEnter(engine::Collider& other) {
    FootstepDispatcher* dispatcher = _fT.get();
    if (!dispatcher) return;
    engine::GameObject& ground = other.gameObject();
    const auto* renderer = ground.getComponent<engine::Renderer>();
    if (!renderer || renderer->materials.empty()) return;
    const auto* handler = ground.getComponent<FootStepHandler>();
    // Clamping comes before the cast: -1 becomes 0, whereas cast directly it would become a huge
    // index and fail the range check below.
    size_t index = handler ? static_cast<size_t>(std::max(0, handler->materialIndex)) : 0;
    // An index past the renderer's materials is a scene error: the step stays silent.
    if (index >= renderer->materials.size() || !renderer->materials[index]) return;
    const engine::Material& m = *renderer->materials[index];
    std::string name;
    if (handler && handler->stepHandleType == StepHandleType::textureName) {
        // Without a main texture the name stays empty, yet the step is still reported, so the
        // dispatcher still notes which foot stepped.
        if (const engine::Texture* tex = m.mainTexture()) name = tex->name();
    } else {
        name = m.name();
    }
    dispatcher->StepOnMesh(FootStepObject(std::move(name), &gameObject()));
}

}  // namespace game
