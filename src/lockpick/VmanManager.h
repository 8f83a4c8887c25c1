#pragma once
// VmanManager: makes sure the lock record exists. Every scene that uses the lock carries
// one. On creation (Awake, so before any first-frame step) it copies the record template
// at the origin when no object tagged "VariableManager" exists; the copy then keeps its
// object across scene loads, so a scene loaded later finds it and creates none.
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"

namespace game {

class VmanManager : public engine::Component {
    GHOSTLINE_COMPONENT(VmanManager, engine::Component)
public:
    /// Template of the lock record: an object tagged "VariableManager" carrying a
    /// VariableManager. Set in the scene.
    engine::AssetRef<engine::Prefab> variableManager;

    void Awake() override;
};

}  // namespace game
