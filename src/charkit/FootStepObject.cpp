/*
 * Registers a step record for reflection and builds one, moving the name in instead of copying it.
 */
#include "charkit/FootStepObject.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(FootStepObject, t) { t.field("name", &FootStepObject::name).field("sender", &FootStepObject::sender); }

FootStepObject::FootStepObject(std::string name, engine::GameObject* sender) : name(std::move(name)), sender(sender) {}

}  // namespace game
