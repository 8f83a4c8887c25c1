// The third-person camera on the real gameplay scene, played by the keyboard as a player
// would: walked into and along the walls of level 4's lobby, no frame puts a corner of
// the camera's picture inside a solid (checked from the camera's own position with the
// near plane's reach), and the agent's body hides exactly while the camera is pulled
// close into it.
#include "core/GameConstants.h"
#include "platform/input/InputState.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "ObjectLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

TEST(CameraClearance, WalkingAlongLevelFourWallsNeverPutsThePictureInAWall) {
    game::GameConstants::clearMissionFlags();
    game::GameConstants::LevelNo = 4;
    Engine e;
    std::string error;
    ASSERT_TRUE(e.scenes().loadSceneNow("GamePlay", &error)) << error;
    e.tick(1.0f / 60);
    ASSERT_TRUE(Button::press(testsupport::objectAt(e, "Canvas/GameObjective_Dialog/ObjectivePanel/OkButton")));

    GameObject& agent = testsupport::objectAt(e, "TPS_Player");
    auto* boom = testsupport::objectAt(e, "TPS_Player/TPS_Camera").getComponent<ThirdPersonCamera>();
    ASSERT_NE(boom, nullptr);
    // The body is made of parts (the humanoid's boxes): the first stands for them all.
    auto* body = testsupport::objectAt(e, "TPS_Player/Model").getComponentInChildren<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // A hair inside the clearance: the cast keeps exactly that much, floats round.
    const float reach = boom->clearance() * 0.97f;
    auto& input = e.subsystem<InputState>();
    std::vector<Collider*> touching;
    int pulledIn = 0, hiddenFrames = 0, frames = 0;

    // Into each wall and along it: back (the camera into the entrance wall first), right,
    // forward, left, back and right again, each long enough to reach the wall from
    // anywhere in the lobby.
    for (KeyCode key : {KeyCode::S, KeyCode::D, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}) {
        input.pressKey(key);
        for (int i = 0; i < 60 * 8; ++i, ++frames) {
            e.tick(1.0f / 60);
            const Vec3 at = boom->transform().position();
            Physics::OverlapSphere(at, reach, touching, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
            for (Collider* c : touching) {
                const bool own = c->transform().isChildOf(agent.transform());
                EXPECT_TRUE(own) << "frame " << frames << ": the camera at (" << at.x << ", " << at.y << ", " << at.z
                                 << ") reaches into '" << c->gameObject().path() << "'";
            }
            const float fromLook = glm::length(at - (agent.transform().position() + Vec3(0, boom->height, 0)));
            if (fromLook < boom->distance - 0.5f) ++pulledIn;
            EXPECT_EQ(body->enabled(), fromLook >= boom->fadeDistance - 1e-3f) << "frame " << frames;
            if (!body->enabled()) ++hiddenFrames;
        }
        input.releaseKey(key);
        e.tick(1.0f / 60);
    }
    // The walk really pressed the camera against the walls.
    EXPECT_GT(pulledIn, 60);
}

}  // namespace
