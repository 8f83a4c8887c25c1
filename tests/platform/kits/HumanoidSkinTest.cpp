// The modelled people on the humanoid body: at rest each person's mesh stands exactly on
// the bones of the Humanoid prefab; when the kit's clips move the bones, the mesh goes with
// them; a joint whose bone is gone holds its place.
#include "KitsTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"

namespace kitstest {
namespace {

class HumanoidSkinTest : public KitTest {
protected:
    GameObject* body = nullptr;
    SkinnedMeshRenderer* skin = nullptr;

    void spawn(const char* model, Vec3 at = Vec3(0), float yaw = 0) {
        const Prefab* p = AssetRegistry::instance().find<Prefab>("Humanoid");
        ASSERT_NE(p, nullptr);
        body = e.Instantiate(*p, at, glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)));
        ASSERT_NE(body, nullptr);
        skin = body->getComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr) << "the prefab's body is modelled";
        const Model* m = AssetRegistry::instance().find<Model>(model);
        ASSERT_NE(m, nullptr) << model;
        skin->model = AssetRef<Model>(m);
    }
    Transform* bone(const std::string& name) {
        std::vector<Transform*> todo{&body->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject().name() == name) return t;
            todo.insert(todo.end(), t->children().begin(), t->children().end());
        }
        return nullptr;
    }
    size_t joint(const char* name) const {
        const auto& js = skin->model->joints();
        for (size_t j = 0; j < js.size(); ++j)
            if (js[j].name == name) return j;
        ADD_FAILURE() << name;
        return 0;
    }
    Vec3 drawnAt(const Mat4* m, size_t j, Vec3 bindPoint) { return Vec3(m[j] * Vec4(bindPoint, 1)); }
};

TEST_F(HumanoidSkinTest, AtRestEachPersonStandsOnTheBonesWhereverTheBodyIs) {
    for (const char* name : {"Agent", "Guard", "Prisoner", "Dummy"}) {
        SCOPED_TRACE(name);
        spawn(name, {3, 0, -2}, 90);
        // Every joint has its bone, and at rest its skin matrix is just the body's pose:
        // the mesh is drawn as modelled, placed and turned with the body.
        Mat4 m[Model::kMaxJoints];
        ASSERT_EQ(skin->skinMatrices(m), skin->model->joints().size());
        const Mat4 pose = body->transform().localToWorldMatrix();
        for (size_t j = 0; j < skin->model->joints().size(); ++j) {
            ASSERT_NE(skin->bones()[j].get(), nullptr) << skin->model->joints()[j].name;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) ASSERT_NEAR(m[j][c][r], pose[c][r], 1e-3f) << skin->model->joints()[j].name;
        }
        const Bounds b = skin->bounds();
        EXPECT_NEAR(b.min().y, 0, 0.15f) << "the box is close around the mesh";
        EXPECT_NEAR(b.max().y, 1.85f, 0.15f);
        EXPECT_NEAR(b.center.x, 3, 0.3f);
        EXPECT_NEAR(b.center.z, -2, 0.3f);
        e.Destroy(body);
        frames();
    }
}

TEST_F(HumanoidSkinTest, TheMeshFollowsTheBonesTheClipsMove) {
    spawn("Guard");
    const size_t hand = joint("RightHand"), foot = joint("LeftFoot");
    const Vec3 handBind = skin->model->joints()[hand].bindPosition;
    const Vec3 fingertip = handBind + Vec3(0, -0.1f, 0);
    // Raised sideways by hand: the hand's vertices go up with the hand, rigidly.
    bone("RightUpperArm")->setLocalEulerAngles({0, 0, 90});
    Mat4 m[Model::kMaxJoints];
    skin->skinMatrices(m);
    const Vec3 handNow = bone("RightHand")->position();
    EXPECT_NEAR(glm::distance(drawnAt(m, hand, handBind), handNow), 0, 1e-4f);
    EXPECT_GT(drawnAt(m, hand, fingertip).y, handBind.y + 0.4f) << "the arm was raised";
    EXPECT_NEAR(glm::distance(drawnAt(m, hand, fingertip), handNow), 0.1f, 1e-4f);

    // Walking (the body moves at 1 m/s): the walk clip swings the legs, and the feet's
    // vertices with them.
    const Vec3 toe = skin->model->joints()[foot].bindPosition + Vec3(0, -0.05f, 0.15f);
    Vec3 seen[2];
    for (Vec3& s : seen) {
        for (int f = 0; f < 15; ++f) {
            body->transform().Translate({0, 0, 1.0f / 60});
            frames();
        }
        EXPECT_EQ(body->getComponent<Animator>()->currentStateName(), "Walk");
        skin->skinMatrices(m);
        s = body->transform().InverseTransformPoint(drawnAt(m, foot, toe));
        EXPECT_NEAR(glm::distance(drawnAt(m, foot, toe),
                                  bone("LeftFoot")->TransformPoint(toe - skin->model->joints()[foot].bindPosition)),
                    0, 1e-3f);
    }
    EXPECT_GT(glm::distance(seen[0], seen[1]), 0.05f) << "the toe moved between the two frames";
}

TEST_F(HumanoidSkinTest, AJointWhoseBoneIsGoneHoldsItsPlaceAtBind) {
    spawn("Guard", {1, 0, 1});
    bone("Head")->gameObject().setName("Helmet");
    // Bones are found again when the model changes.
    skin->model = AssetRef<Model>(AssetRegistry::instance().find<Model>("Agent"));
    Mat4 m[Model::kMaxJoints];
    skin->skinMatrices(m);
    const size_t head = joint("Head");
    EXPECT_EQ(skin->bones()[head].get(), nullptr);
    const Vec3 bind = skin->model->joints()[head].bindPosition;
    EXPECT_NEAR(glm::distance(drawnAt(m, head, bind), skin->transform().TransformPoint(bind)), 0, 1e-4f);
}

}  // namespace
}  // namespace kitstest
