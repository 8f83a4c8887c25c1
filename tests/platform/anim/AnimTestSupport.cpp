/*
 * Wraps a component list in one-object scene text and loads it into the test engine, either to
 * adopt the object or to report the load error. The recorders append what is called on them to
 * lists that tests compare, and their reflected names let clips reach methods and fields by
 * string.
 */
#include "AnimTestSupport.h"

#include "platform/scene/SceneLoader.h"

namespace animtest {

void AnimEventRecorder::Ping(int32_t n) {
    pings.push_back(n);
    times.push_back(engine::Engine::current().time().time);
}
void AnimEventRecorder::Note(std::string s) { notes.push_back(std::move(s)); }

GHOSTLINE_REFLECT(AnimEventRecorder, t) { t.op("Ping", &AnimEventRecorder::Ping).op("Note", &AnimEventRecorder::Note); }

// The list is one function-local static shared by all recorders and kept from test to test, so a
// test clears it before it loads its scene.
std::vector<std::string>& HookRecorder::log() {
    static std::vector<std::string> lines;
    return lines;
}
void HookRecorder::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) {
    log().push_back("enter:" + std::string(s.name));
}
void HookRecorder::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s) {
    log().push_back("update:" + std::string(s.name));
}
void HookRecorder::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) {
    log().push_back("exit:" + std::string(s.name));
}
GHOSTLINE_REFLECT(HookRecorder, t) {}

GHOSTLINE_REFLECT(KickAmounts, t) { t.field("pitch", &KickAmounts::pitch); }

namespace {
std::string sceneText(const std::string& components, const char* name) {
    return std::string(R"({"objects": [{"name": ")") + name + R"(", "components": )" + components + "}]}";
}
}  // namespace

engine::GameObject* AnimTest::load(const std::string& components, const char* name) {
    std::vector<engine::GameObject*> roots;
    std::string error;
    if (!engine::SceneLoader::loadText(engine, sceneText(components, name), "test.json", roots, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    engine.adoptRoots(roots);
    return roots[0];
}

std::string AnimTest::loadError(const std::string& components) {
    std::vector<engine::GameObject*> roots;
    std::string error;
    if (engine::SceneLoader::loadText(engine, sceneText(components, "Thing"), "test.json", roots, error)) {
        // These roots were not adopted by the engine, so a load that succeeds hands them back
        // before the pointers go out of scope.
        engine.discardDetached(roots);
        return "";
    }
    return error;
}

}  // namespace animtest
