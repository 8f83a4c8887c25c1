/*
 * Binds the interactable flag to scene data for derived controls.
 */
#include "platform/ui/Selectable.h"

namespace engine {

GHOSTLINE_REFLECT(Selectable, t) { t.field("interactable", &Selectable::interactable); }

}  // namespace engine
