// A steady frame of the guidance pieces allocates nothing: the map view following its
// target, map markers pinning themselves, the running and flashing arrows' sequences, the
// goal marker's scroll and the level pointer; and a frame of a driving vehicle (wheel
// rays, suspension, visuals).
#include "GuidanceTestSupport.h"

#include "AllocationCounter.h"
#include "core/GameConstants.h"
#include "platform/kits/VirtualAxes.h"

namespace guidancetest {
namespace {

const char* kSteady = R"(
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [200, 0.2, 200]}}]},
  {"name": "Agent", "position": [0, 0, 0]},
  {"name": "Goal", "position": [60, 1, 40]},
  {"name": "MapCamera", "position": [0, 30, 0], "rotation": [90, 0, 0], "components": [
    {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10}},
    {"type": "MapView", "fields": {"mapCamera": "MapCamera", "follow": ["Agent"], "shownWith": ["Agent"]}}]},
  {"name": "Marker", "components": [{"type": "testOnArrow",
     "fields": {"arrow": "Marker", "enemy": "Goal", "mapCamera": "MapCamera"}}]},
  {"name": "Pointer", "components": [{"type": "ArrowTargetFollower", "fields": {"TargetPositionForFiring": ["Goal"]}}]},
  {"name": "Arrows", "components": [
    {"type": "WhiteArrowAnimation", "fields": {"arrowSprite": ["Arrows/S0", "Arrows/S1", "Arrows/S2", "Arrows/S3", "Arrows/S4"]}},
    {"type": "ArrowAnimation", "fields": {"Arrow1_Texture": "guidance_arrow1", "Arrow2_Texture": "guidance_arrow2",
                                          "Arrow_Material": "guidance_Arrow"}},
    {"type": "DestinationPointRotaion", "fields": {"destinationPoint_Materials": ["guidance_GoalMarker1"]}}],
   "children": [{"name": "S0"}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
                {"name": "S3", "active": false}, {"name": "S4", "active": false}]},
  {"name": "Car", "position": [0, 1, 20], "components": [
    {"type": "Rigidbody", "fields": {"mass": 900}}, {"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 3.6]}},
    {"type": "VehicleController", "fields": {"driving": true, "wheels": ["Car/W0", "Car/W1", "Car/W2", "Car/W3"]}}],
   "children": [{"name": "W0"}, {"name": "W1"}, {"name": "W2"}, {"name": "W3"}]})";

class SteadyFrame : public GuidanceTest {};

TEST_F(SteadyFrame, GuidanceAndADrivingVehicleAllocateNothing) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the address sanitizer owns operator new";
    game::GameConstants::LevelNo = 1;
    load(kSteady);
    auto& axes = e.subsystem<VirtualAxes>();
    axes.set(axes.axisId("Throttle"), 0.4f);
    axes.set(axes.axisId("Steer"), 1);
    // Warmed up: every sequence started, and the car has been once round its circle (the
    // physics' ray-cast grid gives each cell its list the first time something enters it).
    seconds(8);
    const Vec3 before = at("Car").transform().position();
    testsupport::AllocationCounter::start();
    seconds(2);
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    EXPECT_GT(glm::length(at("Car").transform().position() - before), 3);  // it did drive
}

}  // namespace
}  // namespace guidancetest
