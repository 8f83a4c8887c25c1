/*
 * Finds the character an object belongs to by climbing from the object through its parents; the
 * nearest one wins over any higher up.
 */
#include "platform/kits/CharacterInterface.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

ICharacter* characterOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* ch = dynamic_cast<ICharacter*>(c.get())) return ch;
    return nullptr;
}

}  // namespace engine
