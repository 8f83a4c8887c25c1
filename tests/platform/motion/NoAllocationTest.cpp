// Counts heap allocations while running tweens: stepping them must not allocate.
#include "MotionTestSupport.h"

#include "platform/scene/GameObject.h"

#include "AllocationCounter.h"

namespace motiontest {
namespace {
using namespace engine;

TEST_F(MotionTest, SteppingTweensDoesNotAllocate) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the address sanitizer owns operator new";
    // Sized once and never grown, as the tweens below are each given a single element to animate.
    std::vector<float> fields(100);
    std::vector<Color> colours(100);
    GameObject* owner = object("owner");
    auto* rec = owner->addComponent<MotionRecorder>();
    PathOptions curved;
    curved.orientToPath = true;
    curved.lockRotation = AxisSet::X();
    curved.lookAhead = 0.1f;
    PathOptions closed;
    closed.closed = true;
    closed.local = true;
    closed.lockPosition = AxisSet::Y();
    const std::vector<Vec3> pts = {{0, 0, 0}, {5, 1, 0}, {5, 0, 5}, {0, 2, 5}};
    // Seven endless tweens for each of 100 objects, mixing the loop kinds, clocks and path options
    // so that the stepping code of each is covered.
    for (int i = 0; i < 100; ++i) {
        Transform& t = object("mover")->transform();
        Tweens::moveTo(t, {1, 2, 3}, 1).setLoops(-1, TweenLoop::Yoyo);
        Tweens::localRotateTo(t, {0, 90, 0}, 0.5f).setAxes(AxisSet::Y()).setLoops(-1, TweenLoop::Restart);
        Tweens::rotateTo(t, {10, 20, 30}, 0.7f).setLoops(-1, TweenLoop::Incremental);
        Tweens::scaleTo(t, {2, 2, 2}, 0.3f).setLoops(-1, TweenLoop::Yoyo).setUnscaled();
        Tweens::floatTo(*rec, fields[static_cast<size_t>(i)], 5, 0.4f).setLoops(-1, TweenLoop::Yoyo);
        Tweens::colorTo(*rec, colours[static_cast<size_t>(i)], Color{0, 0, 0, 0}, 0.4f).setLoops(-1);
        Tweens::path(t, pts, 3, i % 2 ? curved : closed).setSpeedBased().setLoops(-1, TweenLoop::Yoyo);
    }
    Tween segment = Tweens::path(object("walker")->transform(), pts, 2, {}).setSpeedBased().setAutoKill(false).pause();
    // Lets the tweens run in first, so that anything set up in the first frames stays out of the
    // count.
    frames(10);
    testsupport::AllocationCounter::start();
    delete new std::vector<int>(16);  // the counter must see this one
    ASSERT_GT(testsupport::AllocationCounter::count(), 0);
    // Starts over so that the deliberate allocation above is not counted.
    testsupport::AllocationCounter::start();
    for (int i = 0; i < 120; ++i) {
        // Frames 0, 30, 60 and 90 start the segments 0-1, 1-2, 2-3 and 0-1 again, so playSegment
        // must not allocate either.
        if (i % 30 == 0) segment.playSegment(i / 30 % 3, i / 30 % 3 + 1);
        frames(1);
    }
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    // 100 x 7 looping tweens plus the segment one: all were still alive, so the zero above was not
    // won by tweens dropping out.
    EXPECT_EQ(tweens().activeCount(), 701u);
}

}  // namespace
}  // namespace motiontest
