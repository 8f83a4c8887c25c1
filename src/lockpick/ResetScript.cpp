/*
 * Flags the lock record before requesting the load, so the new scene finds the flags already set;
 * without a record the level is loaded all the same.
 */
#include "lockpick/ResetScript.h"

#include "lockpick/VariableManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

namespace game {

GHOSTLINE_REFLECT(ResetScript, t) {
    t.field("varMan", &ResetScript::varMan).field("level", &ResetScript::level).op("ResetLevel", &ResetScript::ResetLevel);
}

void ResetScript::Start() { varMan = VariableManager::find(); }

void ResetScript::ResetLevel() {
    if (VariableManager* v = VariableManager::find(varMan)) {
        v->needsReset = true;
        v->resetSame = false;
    }
    gameObject().engine().scenes().loadScene(level);
}

}  // namespace game
