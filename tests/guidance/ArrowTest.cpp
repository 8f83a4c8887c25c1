// Guide arrows and map markers: the running light's order and timing, the flashing
// arrow's texture swap, the goal marker's scroll, the level target pointer, and the map
// marker that follows its target and is pinned 1 % inside the map's edge or corner.
#include "GuidanceTestSupport.h"

#include "core/GameConstants.h"
#include "guidance/ArrowAnimation.h"
#include "guidance/DestinationPointRotaion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace guidancetest {
namespace {

using game::GameConstants;

class ArrowTest : public GuidanceTest {};

class RunningArrowTest : public GuidanceTest {
public:
    std::string lit() {
        std::string s;
        for (int k = 0; k < 5; ++k) s += at("Arrows/S" + std::to_string(k)).activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(RunningArrowTest, EachSpriteIsLitInTurnAndTheFirstFollowsTheLast) {
    load(R"({"name": "Arrows", "components": [{"type": "WhiteArrowAnimation",
               "fields": {"arrowSprite": ["Arrows/S0", "Arrows/S1", "Arrows/S2", "Arrows/S3", "Arrows/S4"]}}],
             "children": [{"name": "S0"}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
                          {"name": "S3", "active": false}, {"name": "S4", "active": false}]})");
    // 0.175 s a sprite is 10.5 frames: sample mid-step, one full round and into the next.
    const char* expected[] = {"10000", "01000", "00100", "00010", "00001", "10000", "01000"};
    EXPECT_EQ(lit(), expected[0]);
    frames(5);
    for (const char* want : expected) {
        EXPECT_EQ(lit(), want);
        seconds(0.175);
    }
}

TEST_F(ArrowTest, TheFlashingArrowSwapsTexturesEveryHalfSecond) {
    load(R"({"name": "Arrow", "components": [{"type": "ArrowAnimation", "fields": {
               "Arrow1_Texture": "guidance_arrow1", "Arrow2_Texture": "guidance_arrow2",
               "Arrow_Material": "guidance_Arrow"}}]})");
    auto* arrow = at("Arrow").getComponent<game::ArrowAnimation>();
    const Material* m = arrow->Arrow_Material.get();
    ASSERT_NE(m, nullptr);
    const Texture* one = arrow->Arrow1_Texture.get();
    const Texture* two = arrow->Arrow2_Texture.get();
    EXPECT_EQ(m->mainTexture(), two);
    EXPECT_FALSE(arrow->firstTime);
    const Texture* order[] = {one, two, one, two};
    for (const Texture* want : order) {
        seconds(0.5);
        EXPECT_EQ(m->mainTexture(), want);
    }
}

TEST_F(ArrowTest, TheGoalMarkerScrollsItsFirstThreeMaterials) {
    load(R"({"name": "Marker", "components": [{"type": "DestinationPointRotaion", "fields": {
               "destinationPoint_Materials": ["guidance_GoalMarker1", null, "guidance_GoalMarker3",
                                              "guidance_Lamp"]}}]})");
    auto* marker = at("Marker").getComponent<game::DestinationPointRotaion>();
    const Material* fourth = marker->destinationPoint_Materials[3].get();
    fourth->setMainTextureOffset({0, 0});
    seconds(2);
    const float s = marker->speed;
    EXPECT_NEAR(s, 0.4f, 0.01f);
    for (size_t i : {0u, 2u}) {
        EXPECT_FLOAT_EQ(marker->destinationPoint_Materials[i]->mainTextureOffset().x, s);
        EXPECT_FLOAT_EQ(marker->destinationPoint_Materials[i]->mainTextureOffset().y, s);
    }
    EXPECT_FLOAT_EQ(fourth->mainTextureOffset().x, 0);
}

TEST_F(ArrowTest, ThePointerFacesThisLevelsTarget) {
    GameConstants::LevelNo = 3;
    load(R"({"name": "Pointer", "components": [{"type": "ArrowTargetFollower", "fields": {
               "TargetPositionForFiring": ["T1", "T2", "T3"]}}]},
            {"name": "T1", "position": [0, 0, 10]}, {"name": "T2", "position": [0, 0, -10]},
            {"name": "T3", "position": [10, 0, 0]})");
    Vec3 f = at("Pointer").transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    EXPECT_NEAR(f.z, 0, 1e-4);

    // A level past the list leaves the pointer where it was.
    GameConstants::LevelNo = 5;
    at("T3").transform().setPosition({0, 0, 10});
    frames(1);
    EXPECT_NEAR(at("Pointer").transform().forward().x, 1, 1e-4);
}

const char* kMap = R"(
  {"name": "MapCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10}}]},
  {"name": "Target", "position": [5, 0, 2], "rotation": [0, 30, 0]},
  {"name": "Marker", "rotation": [90, 0, 0]},
  {"name": "Tracker", "components": [{"type": "testOnArrow",
     "fields": {"arrow": "Marker", "enemy": "Target", "mapCamera": "MapCamera"}}]})";

TEST_F(ArrowTest, TheMapMarkerFollowsItsTargetOrIsPinnedInsideTheEdge) {
    load(kMap);
    Transform& target = at("Target").transform();
    Transform& marker = at("Marker").transform();
    const Camera& map = *at("MapCamera").getComponent<Camera>();

    Vec3 p = marker.position();
    EXPECT_NEAR(p.x, 5, 1e-3);
    EXPECT_NEAR(p.y, -12, 1e-3);
    EXPECT_NEAR(p.z, 2, 1e-3);
    EXPECT_NEAR(marker.eulerAngles().y, 30, 1e-2);

    const struct { Vec3 at; float vx, vy; } far[] = {
        {{100, 0, 3}, 0.99f, -1},      // off the right edge: x pinned, y free
        {{0, 0, -100}, -1, 0.01f},     // off the bottom edge
        {{-100, 0, 100}, 0.01f, 0.99f}, // off the top-left corner: both pinned
    };
    for (const auto& c : far) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        target.setPosition(c.at);
        frames(1);
        Vec3 v = map.WorldToViewportPoint(marker.position());
        if (c.vx >= 0) {
            EXPECT_NEAR(v.x, c.vx, 1e-4);
        }
        if (c.vy >= 0) {
            EXPECT_NEAR(v.y, c.vy, 1e-4);
        }
        EXPECT_GT(v.x, 0);
        EXPECT_LT(v.x, 1);
        EXPECT_GT(v.y, 0);
        EXPECT_LT(v.y, 1);
        EXPECT_NEAR(v.z, 32, 1e-3);  // same depth: still on the marker plane
    }
    // The free coordinate keeps following the target: 3 along z is viewport y 0.65.
    target.setPosition({100, 0, 3});
    frames(1);
    EXPECT_NEAR(map.WorldToViewportPoint(marker.position()).y, 0.65f, 1e-4);
}

}  // namespace
}  // namespace guidancetest
