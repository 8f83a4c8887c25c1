// The view kick: the camera follows the player's eye, returns to rest eight times as fast
// in the first second after the load, drops the kick amounts when no camera clip plays,
// and dips the weapon on landing (falls for half the landing time, then rises).
#include "FirstPersonTestSupport.h"

#include "firstperson/CameraKick.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"

namespace fptest {
namespace {

using game::CameraKick;

class KickTest : public FirstPersonTest {
protected:
    void SetUp() override {
        load(rigScene());
        frames(1);
        kick = &get<CameraKick>("Player/Rig/Camera");
    }
    CameraKick* kick = nullptr;
};

TEST_F(KickTest, ReturnSpeedIsFastOnlyInTheFirstSecond) {
    EXPECT_FLOAT_EQ(kick->returnSpeed, 32);
    seconds(1.1);
    EXPECT_FLOAT_EQ(kick->returnSpeed, 4);
}

TEST_F(KickTest, KickAmountsResetWithoutACameraClipAndTheCameraFollowsTheEye) {
    kick->CameraPitchAmt = 5;
    at("Player").transform().setPosition({2, 0, 3});
    seconds(1);
    EXPECT_FLOAT_EQ(kick->CameraPitchAmt, 0);
    Vec3 cam = at("Player/Rig/Camera").transform().position();
    EXPECT_NEAR(cam.x, 2, 0.01f);
    EXPECT_NEAR(cam.y, 1.6f, 0.01f);
    EXPECT_NEAR(cam.z, 3, 0.01f);
}

TEST_F(KickTest, LandingDipFallsThenRisesAndReachesTheSights) {
    seconds(1);  // the level-start dip is over
    auto& walker = get<FirstPersonWalker>("Player");
    auto& sights = get<FirstPersonSights>("Player");
    walker.fallingDistance = 2;  // airborne after a long fall (the walker rewrites it each frame)
    kick->landState = false;
    kick->landStartTime = -10;
    // Keep the fact set for the frame the kick reads it: stand the walker still meanwhile.
    walker.setEnabled(false);
    frames(1);
    walker.fallingDistance = 0;
    frames(1);
    EXPECT_TRUE(kick->landState);
    seconds(0.15);
    EXPECT_LT(kick->landValue, 0);
    EXPECT_FLOAT_EQ(sights.jumpAmt, kick->landValue / 96);
    float low = kick->landValue;
    seconds(0.15);
    EXPECT_GT(kick->landValue, low);
    seconds(0.2);
    EXPECT_FLOAT_EQ(kick->landValue, 0);
}

}  // namespace
}  // namespace fptest
