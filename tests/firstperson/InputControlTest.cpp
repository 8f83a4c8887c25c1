// The first-person input: the radial dead zone and look acceleration, direction buttons,
// the fire / zoom / reload buttons and the shared reload request.
#include "FirstPersonTestSupport.h"

#include "firstperson/InputControl.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"

namespace fptest {
namespace {

using game::InputControl;

TEST(InputControlDeadzone, RescalesOutsideTheZoneAndZeroesInside) {
    struct Case {
        Vec2 in;
        Vec2 out;
    };
    const Case cases[] = {
        {{0.2f, 0}, {0, 0}},          // below the zone: nothing
        {{1, 0}, {1, 0}},             // full deflection stays full
        {{0, -0.625f}, {0, -0.5f}},   // halfway between the zone's edge and the rim
        {{0.6f, 0.8f}, {0.6f, 0.8f}}, // length 1 on a diagonal keeps its direction
    };
    for (const Case& c : cases) {
        Vec2 v = c.in;
        InputControl::applyDeadzone(v, 0.25f);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(v.y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
    }
}

class InputTest : public FirstPersonTest {
protected:
    void SetUp() override {
        load(rigScene());
        frames(1);
        ic = &get<InputControl>("Player");
    }
    InputControl* ic = nullptr;
};

TEST_F(InputTest, ButtonsSticksAndLookAxesMakeTheCommands) {
    ic->leftHold = ic->rightHold = true;
    ic->forwardHold = true;
    ic->lookInput = Vec2(1, 0);
    axes.set(axes.axisId("H1"), 0.3f);
    axes.set(axes.axisId("Vertical"), 0.1f);  // inside the dead zone
    frames(1);
    EXPECT_FLOAT_EQ(ic->moveXButton, 0);
    EXPECT_FLOAT_EQ(ic->moveX, 0);
    EXPECT_FLOAT_EQ(ic->moveY, 1);
    EXPECT_NEAR(ic->lookX, 0.3f + 1.0f * 1.0f * (1.0f / 60) * 60, 1e-4f);  // u|u| dt 60
    EXPECT_FLOAT_EQ(ic->lookY, 0);

    ic->DoFire(true);
    ic->StartZooming(true);
    frames(1);
    EXPECT_TRUE(ic->hasFired);
    EXPECT_TRUE(ic->fireHold);
    EXPECT_TRUE(ic->zoomHold);
    engine::FirstPersonCommands c = ic->firstPersonCommands();
    EXPECT_TRUE(c.fire && c.zoom);

    get<FirstPersonPlayer>("Player").restarting = true;
    frames(1);
    EXPECT_FALSE(ic->fireHold);
}

TEST_F(InputTest, ReloadButtonIsRefusedDuringAReloadAndTakenOnce) {
    get<FirstPersonSights>("Player").reloading = true;
    ic->MyReloadButton_OnClick();
    EXPECT_FALSE(InputControl::goReload);
    get<FirstPersonSights>("Player").reloading = false;
    ic->MyReloadButton_OnClick();
    EXPECT_TRUE(InputControl::goReload);
    EXPECT_TRUE(ic->takeReloadRequest());
    EXPECT_FALSE(InputControl::goReload);
    EXPECT_FALSE(ic->takeReloadRequest());
}

}  // namespace
}  // namespace fptest
