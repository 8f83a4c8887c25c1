/*
 * Exempts its object from scene unloading as soon as it awakes.
 */
#include "menus/DummyBarLoaded.h"

#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(DummyBarLoaded, t) {}

void DummyBarLoaded::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

}  // namespace game
