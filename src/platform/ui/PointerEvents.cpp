/*
 * Binds the two call lists to scene data and validates them on load. The down list is checked
 * first, so its error hides one in the up list.
 */
#include "platform/ui/PointerEvents.h"

namespace engine {

GHOSTLINE_REFLECT(PointerEvents, t) {
    t.field("onPointerDown", &PointerEvents::onPointerDown)
        .field("onPointerUp", &PointerEvents::onPointerUp)
        .validate([](PointerEvents& p) -> std::string {
            std::string e = validateEventCalls(p.onPointerDown, "onPointerDown");
            return e.empty() ? validateEventCalls(p.onPointerUp, "onPointerUp") : e;
        });
}

}  // namespace engine
