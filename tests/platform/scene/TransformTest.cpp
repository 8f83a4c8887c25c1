// Transform: world and local poses through parents, Euler angles, LookAt, conversions and
// re-parenting.
#include "SceneTestSupport.h"

#include <algorithm>
#include <cmath>

namespace scenetest {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

/// The same rotation (q and -q are one rotation).
void expectSameRotation(Quat a, Quat b) { EXPECT_LT(math::angle(a, b), 0.01f); }

class Transforms : public EngineTest {
protected:
    /// A parent moved, turned and scaled, with one child.
    Transforms() : parent(e.createObject("Parent")->transform()), child(e.createObject("Child")->transform()) {
        parent.setLocalPosition({10, 0, 0});
        parent.setLocalEulerAngles({0, 90, 0});
        parent.setLocalScale({2, 2, 2});
        child.setParent(&parent, false);
    }
    Transform& parent;
    Transform& child;
};

TEST_F(Transforms, ChildWorldPoseComposesItsParents) {
    child.setLocalPosition({1, 0, 0});  // parent's +X is world -Z after the 90 degree yaw
    child.setLocalEulerAngles({0, 90, 0});
    expectNear(child.position(), {10, 0, -2});
    expectNear(child.eulerAngles(), {0, 180, 0}, 1e-3f);
    expectNear(child.lossyScale(), {2, 2, 2});

    parent.setPosition({0, 5, 0});  // the cached world pose of the child follows
    expectNear(child.position(), {0, 5, -2});
}

TEST_F(Transforms, SettingTheWorldPoseRoundTripsThroughTheLocalOne) {
    const Vec3 world{3, -4, 7};
    const Quat turn = math::euler({20, 70, -15});
    child.setPosition(world);
    child.setRotation(turn);
    expectNear(child.position(), world);
    expectSameRotation(child.rotation(), turn);
    expectNear(child.localPosition(), parent.InverseTransformPoint(world));
    expectNear(parent.TransformPoint(child.localPosition()), world);
}

TEST_F(Transforms, PointDirectionAndVectorConversions) {
    const Vec3 local{1, 2, 3};
    expectNear(parent.TransformPoint({1, 0, 0}), {10, 0, -2});
    expectNear(parent.TransformDirection({1, 0, 0}), {0, 0, -1});  // rotation only
    expectNear(parent.TransformVector({1, 0, 0}), {0, 0, -2});     // rotation and scale
    expectNear(parent.InverseTransformPoint(parent.TransformPoint(local)), local);
    expectNear(parent.InverseTransformDirection(parent.TransformDirection(local)), local);
    expectNear(parent.InverseTransformVector(parent.TransformVector(local)), local);
    expectNear(parent.forward(), {1, 0, 0});
    expectNear(parent.right(), {0, 0, -1});
    expectNear(parent.up(), {0, 1, 0});
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenYAndReadBackIn0To360) {
    Transform& t = e.createObject("T")->transform();
    t.setEulerAngles({90, 0, 0});
    expectNear(t.forward(), {0, -1, 0});  // pitching +90 looks down
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});  // yaw +90 turns right
    t.setEulerAngles({0, 0, 90});
    expectNear(t.right(), {0, 1, 0});  // roll +90 lifts the right side
    t.setEulerAngles({90, 90, 0});      // X before Y: forward goes down and stays there
    expectNear(t.forward(), {0, -1, 0});
    expectNear(t.up(), {1, 0, 0});
    t.setEulerAngles({0, 90, 90});  // Z before Y: right goes up and stays there
    expectNear(t.right(), {0, 1, 0});

    struct Case {
        Vec3 set, read;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},     {{-30, 0, 0}, {330, 0, 0}},   {{0, 400, 0}, {0, 40, 0}},
        {{45, -90, 170}, {45, 270, 170}}, {{0, 0, 0}, {0, 0, 0}},       {{89, 10, 5}, {89, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set (" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        t.setEulerAngles(c.set);
        Vec3 r = t.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r[i], 0.0f);
            EXPECT_LT(r[i], 360.0f);
            float d = std::fmod(std::fabs(r[i] - c.read[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 0.01f) << "axis " << i << " read " << r[i];
        }
    }
    // Straight up or down the yaw and roll fold together; the rotation itself survives.
    t.setEulerAngles({90, 30, 20});
    Quat q = t.rotation();
    EXPECT_NEAR(t.eulerAngles().x, 90.0f, 0.05f);
    t.setEulerAngles(t.eulerAngles());
    expectSameRotation(t.rotation(), q);
}

TEST_F(Transforms, LocalEulerAnglesAreRelativeToTheParent) {
    child.setLocalEulerAngles({0, 30, 0});
    expectNear(child.localEulerAngles(), {0, 30, 0}, 1e-3f);
    expectNear(child.eulerAngles(), {0, 120, 0}, 1e-3f);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTargetWithUpKeptUpright) {
    Transform& t = e.createObject("Eye")->transform();
    t.setPosition({1, 2, 3});
    t.LookAt(Vec3(4, 2, 3));
    expectNear(t.forward(), {1, 0, 0});
    expectNear(t.up(), {0, 1, 0});
    t.LookAt(Vec3(1, 5, 7));  // up and ahead
    expectNear(t.forward(), glm::normalize(Vec3(0, 3, 4)));
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f);  // no roll
    EXPECT_GT(t.up().y, 0.0f);
    t.LookAt(Vec3(1, 10, 3));  // straight up: still a valid rotation
    expectNear(t.forward(), {0, 1, 0});
    EXPECT_NEAR(glm::length(t.rotation()), 1.0f, 1e-5f);
    Quat before = t.rotation();
    t.LookAt(t.position());  // no direction: unchanged
    expectSameRotation(t.rotation(), before);

    Transform& target = e.createObject("Target")->transform();
    target.setPosition({1, 2, -10});
    child.LookAt(target);  // a child: the world forward is what counts
    expectNear(child.forward(), glm::normalize(target.position() - child.position()));
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& a = e.createObject("A")->transform();
    a.setPosition({1, 2, 3});
    a.setEulerAngles({0, 45, 0});
    a.setParent(&parent, true);
    expectNear(a.position(), {1, 2, 3});
    expectNear(a.eulerAngles(), {0, 45, 0}, 1e-3f);
    expectNear(a.lossyScale(), {1, 1, 1});
    expectNear(a.localScale(), {0.5f, 0.5f, 0.5f});

    Transform& b = e.createObject("B")->transform();
    b.setPosition({1, 0, 0});
    b.setParent(&parent, false);
    expectNear(b.localPosition(), {1, 0, 0});
    expectNear(b.position(), {10, 0, -2});

    b.setParent(nullptr, true);  // back to the root, where it is
    expectNear(b.position(), {10, 0, -2});
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(e.sceneRoots().back(), &b.gameObject());
}

struct CountingListener final : PoseListener {
    int heard = 0;
    void poseChanged() override { ++heard; }
};

TEST_F(Transforms, PoseListenersHearOwnAndAncestorMovesUntilRemovedOrGone) {
    CountingListener onChild, onParent, moved;
    child.addPoseListener(onChild);
    parent.addPoseListener(onParent);
    parent.setLocalPosition({1, 2, 3});
    EXPECT_EQ(onChild.heard, 1);
    EXPECT_EQ(onParent.heard, 1);
    child.position();  // read, as the listener's system does when it takes note
    child.setLocalScale({3, 3, 3});
    EXPECT_EQ(onChild.heard, 2);
    EXPECT_EQ(onParent.heard, 1);
    // A listener moved to another transform leaves the first.
    onChild.heard = 0;
    parent.addPoseListener(onChild);
    EXPECT_EQ(onChild.listening(), &parent);
    child.setLocalPosition({0, 1, 0});
    EXPECT_EQ(onChild.heard, 0);
    parent.removePoseListener(onParent);
    parent.setLocalPosition({0, 0, 0});
    EXPECT_EQ(onParent.heard, 1);
    EXPECT_EQ(onChild.heard, 1);
    {
        Transform& gone = e.createObject("Gone")->transform();
        gone.addPoseListener(moved);
        Destroy(&gone.gameObject());
        e.tick(0.02f);
    }
    EXPECT_EQ(moved.listening(), nullptr);
}

// Moves below a stale transform skip the walk down (a skeleton written every frame and
// never read); versions, poses and listeners must still follow every move.
TEST_F(Transforms, MovesAboveAStaleTransformStillReachItsVersionPoseAndListener) {
    Transform& grandchild = e.createObject("Grandchild")->transform();
    grandchild.setParent(&child, false);
    grandchild.setLocalPosition({1, 0, 0});
    CountingListener onGrandchild;
    grandchild.addPoseListener(onGrandchild);
    std::vector<uint32_t> seen{grandchild.version()};
    auto moved = [&](const char* what) {
        SCOPED_TRACE(what);
        uint32_t v = grandchild.version();
        EXPECT_EQ(std::find(seen.begin(), seen.end(), v), seen.end()) << "a version came back";
        seen.push_back(v);
    };
    parent.setLocalPosition({20, 0, 0});
    moved("parent moved");
    EXPECT_EQ(onGrandchild.heard, 1);
    parent.setLocalPosition({30, 0, 0});  // nothing read since: the walk stops at the child
    moved("parent moved again");
    child.setLocalEulerAngles({0, 90, 0});
    moved("child turned");
    // Parent turned 90 about y and scaled 2, the child another 90: local x ends along -x.
    expectNear(grandchild.position(), {28, 0, 0});
    parent.setLocalPosition({40, 0, 0});
    moved("parent moved after the read");
    EXPECT_EQ(onGrandchild.heard, 2);
    expectNear(grandchild.position(), {38, 0, 0});
}

// A version is a sum over the chain: a new parent whose chain sums lower must not bring
// back a version seen before (the child once counted as unmoved).
TEST_F(Transforms, ReparentingNeverBringsBackAVersion) {
    Transform& other = e.createObject("Other")->transform();
    std::vector<uint32_t> seen{child.version()};
    for (Transform* to : {&other, &parent, &other}) {
        child.setParent(to);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), child.version()), seen.end());
        seen.push_back(child.version());
    }
}

TEST_F(Transforms, ParentingThatWouldMakeACycleIsRefused) {
    Transform& grandchild = e.createObject("Grandchild")->transform();
    grandchild.setParent(&child);
    parent.setParent(&grandchild);
    parent.setParent(&parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(grandchild.root(), &parent);
    EXPECT_EQ(child.gameObject().path(), "Parent/Child");
    EXPECT_EQ(parent.find("Child/Grandchild"), &grandchild);
}

}  // namespace
}  // namespace scenetest
