/*
 * Creates the lock record from its template unless a tag search already finds one.
 */
#include "lockpick/VmanManager.h"

#include "core/GameNames.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(VmanManager, t) { t.field("variableManager", &VmanManager::variableManager); }

void VmanManager::Awake() {
    // Checked before the template, so a scene entered with a record present neither needs a
    // template nor logs its absence.
    if (engine::GameObject::FindWithTag(Tags::variableManager)) return;
    if (!variableManager) {
        engine::Debug::log("VmanManager on '" + gameObject().path() + "': no record template (variableManager)");
        return;
    }
    engine::Instantiate(*variableManager, engine::Vec3(0), engine::math::identity());
}

}  // namespace game
