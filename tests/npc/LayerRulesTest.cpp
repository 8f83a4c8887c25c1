// The layer rule the guards' eyes depend on, checked on the content: a trigger volume
// (zones, detection and finder volumes) sits on the Ignore Raycast layer so that it never
// blocks an eye, while a guard's hit volumes stay on a ray-castable layer because shots
// must reach them. The agent's own volumes (tagged "Player") count as the agent.
#include "NpcTestSupport.h"

#include "npc/EnemyRayCast.h"

#include "platform/physics/Collider.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"

namespace npctest {
namespace {
using namespace engine;

/// Every collider of the tree that breaks the rule, as "path: what is wrong".
std::vector<std::string> layerFaults(const GameObject& root) {
    std::vector<std::string> faults;
    for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
        const GameObject& g = c->gameObject();
        bool hitVolume = g.getComponent<game::EnemyColliderDetection>() != nullptr;
        bool onIgnoreRaycast = g.layer() == Layers::kIgnoreRaycast;
        if (hitVolume && onIgnoreRaycast) faults.push_back(g.path() + ": a hit volume on Ignore Raycast");
        if (c->isTrigger && !hitVolume && !g.CompareTag("Player") && !onIgnoreRaycast)
            faults.push_back(g.path() + ": a trigger volume that blocks the eyes (layer " + std::to_string(g.layer()) +
                             ")");
    }
    return faults;
}

TEST_F(NpcTest, GuardPrefabsKeepTheLayerRule) {
    for (const char* name : {"Guard", "GuardPatrol"}) {
        SCOPED_TRACE(name);
        std::string error;
        const Prefab* p = AssetRegistry::instance().find<Prefab>(name, &error);
        ASSERT_NE(p, nullptr) << error;
        GameObject* g = engine.Instantiate(*p);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(layerFaults(*g), std::vector<std::string>{});
        // The eye sits on a direct child of the guard, inside the head and body volumes so
        // that its own guard never blocks it.
        auto* eye = g->getComponentInChildren<game::EnemyRayCast>(true);
        ASSERT_NE(eye, nullptr);
        ASSERT_NE(eye->transform().parent(), nullptr);
        EXPECT_NE(eye->transform().parent()->gameObject().getComponent<game::Enemy>(), nullptr);
        Vec3 at = eye->transform().position();
        for (Collider* c : eye->transform().parent()->gameObject().getComponentsInChildren<Collider>(true)) {
            if (!c->gameObject().getComponent<game::EnemyColliderDetection>()) continue;
            EXPECT_EQ(c->ClosestPoint(at), at) << c->gameObject().path() << " does not hold the eye";
        }
    }
}

TEST_F(NpcTest, GameplaySceneKeepsTheLayerRule) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadSceneNow("GamePlay", &error)) << error;
    std::vector<std::string> faults;
    for (GameObject* root : engine.sceneRoots())
        for (const std::string& f : layerFaults(*root)) faults.push_back(f);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace npctest
