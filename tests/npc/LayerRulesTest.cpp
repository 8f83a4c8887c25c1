// The layer rule the guards' eyes depend on, checked on the content: a trigger volume
// (zones, detection and finder volumes) sits on the Ignore Raycast layer so that it never
// blocks an eye, while a guard's hit volumes (his bones) stay on a ray-castable layer
// because shots must reach them. The agent's own volumes (tagged "Player") count as the agent.
#include "NpcTestSupport.h"

#include "npc/EnemyRayCast.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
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
        // The eye sits on a direct child of the guard, inside his head volume, and nothing
        // of his own lies ahead of it across its sweep: its own guard never blocks it.
        auto* eye = g->getComponentInChildren<game::EnemyRayCast>(true);
        ASSERT_NE(eye, nullptr);
        ASSERT_NE(eye->transform().parent(), nullptr);
        auto* guard = eye->transform().parent()->gameObject().getComponent<game::Enemy>();
        ASSERT_NE(guard, nullptr);
        Vec3 at = eye->transform().position();
        ASSERT_NE(guard->headCollider.get(), nullptr);
        auto* head = guard->headCollider->getComponent<Collider>();
        ASSERT_NE(head, nullptr);
        EXPECT_LT(glm::length(head->ClosestPoint(at) - at), 1e-4f) << "the head volume holds the eye";
        engine.tick(1.0f / 64);  // the colliders in the world where the guard stands
        std::vector<RaycastHit> hits;
        for (float yaw : {-60.0f, 0.0f, 60.0f}) {
            Physics::RaycastAll(at, math::euler({0, yaw, 0}) * eye->transform().forward(), hits, 20);
            for (const RaycastHit& h : hits)
                EXPECT_FALSE(h.collider->transform().isChildOf(g->transform()) || &h.collider->gameObject() == g)
                    << h.collider->gameObject().path() << " blocks the eye at " << yaw;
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
