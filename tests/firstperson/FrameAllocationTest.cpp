// A steady first-person frame allocates nothing: walking round, looking, the view kick, the
// crosshair ray and an automatic weapon firing at a wall (its shots, muzzle flash and impact
// marks reuse what the first shots made). The weapon here has no sound: every sound writes
// a line to the debug log, which keeps every line.
#include "AllocationCounter.h"
#include "FirstPersonTestSupport.h"

#include "firstperson/InputControl.h"
#include "platform/kits/WeaponBehavior.h"

namespace fptest {
namespace {

TEST_F(FirstPersonTest, SteadyFirstPersonFrameAllocatesNothing) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the sanitizer owns operator new";
    load(rigScene(R"(,
      {"name": "Mark", "active": false, "components": [{"type": "MeshRenderer", "fields": {"mesh": "box"}}]},
      {"name": "Wall", "position": [0, 1, 30], "scale": [40, 10, 1], "components": [{"type": "BoxCollider"}]})"));
    auto& rifle = get<WeaponBehavior>("Player/Rig/Camera/Weapons/Rifle");
    rifle.impactMark = &at("Mark");
    rifle.bulletsPerClip = rifle.bulletsLeft = 100000;
    auto& ic = get<game::InputControl>("Player");
    seconds(2.5);
    ic.selectWeap2Press = true;
    frames(1);
    ic.selectWeap2Press = false;
    seconds(1);
    ic.forwardHold = true;
    ic.lookInput = Vec2(0.5f, 0);
    ic.DoFire(true);
    // Walking while turning goes round a circle of about 3 m every 6 s: two whole rounds
    // first, so that the physics has seen every place the counted frames pass. By then the
    // impact marks and sound voices of the first shots are made too.
    seconds(12.5);
    testsupport::AllocationCounter::start();
    frames(60);
    long allocations = testsupport::AllocationCounter::stop();
    EXPECT_GT(rifle.shotsFired, 30);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace fptest
