/*
 * Loads small JSON scenes into an engine and checks that tween settings written as text reach a
 * component's typed members, or that loading stops with a readable error. Reflection ties each
 * field name in the text to a member. The load helper wraps a fragment of fields in a one-object
 * scene, and the string it returns is the verdict: empty for success, the loader's message
 * otherwise.
 */
#include "MotionTestSupport.h"

#include "platform/motion/Path.h"
#include "platform/motion/Tween.h"
#include "platform/scene/SceneLoader.h"

namespace motiontest {
namespace {
using namespace engine;

// How a component exposes tween settings in scene files.
class TweenSettingsUser : public Component {
    GHOSTLINE_COMPONENT(TweenSettingsUser, Component)
public:
    Ease easetype = Ease::Linear;
    PathShape pathtype = PathShape::Curved;
    TweenLoop loop = TweenLoop::Restart;
    AxisSet lockAxis;
};
GHOSTLINE_REFLECT(TweenSettingsUser, t) {
    t.field("easetype", &TweenSettingsUser::easetype)
        .field("pathtype", &TweenSettingsUser::pathtype)
        .field("loop", &TweenSettingsUser::loop)
        .field("lockAxis", &TweenSettingsUser::lockAxis);
}

// The fields argument is the whole JSON value of "fields", braces included. On failure out is left
// untouched, so a test must assert an empty result before it uses the pointer.
std::string load(Engine& e, const std::string& fields, TweenSettingsUser** out = nullptr) {
    std::string text = R"({"objects": [{"name": "Guard", "components": [{"type": "TweenSettingsUser", "fields": )" + fields + "}]}]}";
    std::vector<GameObject*> roots;
    std::string error;
    if (!SceneLoader::loadText(e, text, "guard.json", roots, error)) return error;
    if (out) *out = roots[0]->getComponent<TweenSettingsUser>();
    return "";
}

TEST_F(MotionTest, SceneFilesNameEasingsShapesLoopsAndAxes) {
    TweenSettingsUser* u = nullptr;
    ASSERT_EQ(load(engine, R"({"easetype": "inOutSine", "pathtype": "linear", "loop": "yoyo", "lockAxis": {"x": true, "z": true}})", &u), "");
    EXPECT_EQ(u->easetype, Ease::InOutSine);
    EXPECT_EQ(u->pathtype, PathShape::Linear);
    EXPECT_EQ(u->loop, TweenLoop::Yoyo);
    // The text leaves y out, and an axis left out stays unlocked.
    EXPECT_EQ(u->lockAxis, AxisSet::only(true, false, true));
}

TEST_F(MotionTest, UnknownEasingIsALoadError) {
    std::string err = load(engine, R"({"easetype": "outQaud"})");
    EXPECT_NE(err.find("guard.json: object 'Guard', component TweenSettingsUser, field easetype: unknown Ease 'outQaud'"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("outQuad"), std::string::npos) << "lists the valid names: " << err;
    err = load(engine, R"({"lockAxis": {"w": true}})");
    EXPECT_NE(err.find("field lockAxis.w: unknown field of AxisSet"), std::string::npos) << err;
}

}  // namespace
}  // namespace motiontest
