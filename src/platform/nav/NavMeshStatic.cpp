/*
 * Exposes the `walkable` choice to reflection and tells the navigation world, on enable and
 * disable, that its source geometry may have changed.
 */
#include "platform/nav/NavMeshStatic.h"

#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(NavMeshStatic, t) { t.field("walkable", &NavMeshStatic::walkable); }

void NavMeshStatic::OnEnable() { gameObject().engine().subsystem<NavMeshWorld>().sourceEnabled(*this); }
void NavMeshStatic::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<NavMeshWorld>()) w->invalidate();
}

}  // namespace engine
