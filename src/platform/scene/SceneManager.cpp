/*
 * Turns load requests into scene switches and remembers which scene is active. loadScene and
 * loadSceneAsync only record what is wanted; applyPendingLoad, run once per frame, does the
 * reading, building and switching, while loadSceneNow does it all in one call. New roots are built
 * before activate unloads the old scene, so a failed load leaves the current one in place. Load
 * failures go through fail into errors_.
 */
#include "platform/scene/SceneManager.h"

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

SceneManager::SceneManager(Engine& e) : engine_(e) {}

SceneManager::~SceneManager() = default;

AsyncOperation::~AsyncOperation() = default;

// Marks unfinished operations done with an error, because callers may still hold and poll them. An
// operation holds at most one of a running build and detached roots, so both are released here.
// The engine must still be alive to discard the roots.
void SceneManager::discardPending() {
    for (auto& op : async_)
        if (!op->done_) {
            op->build_.reset();  // drops whatever it had built
            engine_.discardDetached(op->roots_);
            op->roots_.clear();
            op->error_ = "cancelled";
            op->done_ = true;
        }
    async_.clear();
    hasPending_ = false;
}

const std::vector<std::string>& SceneManager::buildOrder() {
    if (!buildLoaded_) {
        // Set before reading, so a failed read is reported once and not repeated on every call.
        buildLoaded_ = true;
        std::string error;
        std::string path = (fs::path(AssetRegistry::instance().root()) / "scenes" / "build.json").string();
        if (!SceneLoader::readBuildList(path, build_, error)) fail(error);
    }
    return build_;
}

int SceneManager::activeSceneIndex() const {
    auto& order = const_cast<SceneManager*>(this)->buildOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == active_) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::sceneNameAt(int index) {
    auto& order = buildOrder();
    return index >= 0 && static_cast<size_t>(index) < order.size() ? order[static_cast<size_t>(index)] : "";
}

// "Cave" gives scenes/Cave.json under the asset root, while "tmp/Cave.json" comes back unchanged.
// The size test is strict, so ".json" alone counts as a scene name.
std::string SceneManager::scenePath(std::string_view name) const {
    if (name.size() > 5 && name.substr(name.size() - 5) == ".json") return std::string(name);
    return (fs::path(AssetRegistry::instance().root()) / "scenes" / (std::string(name) + ".json")).string();
}

void SceneManager::fail(const std::string& error) {
    errors_.push_back(error);
    Debug::log("scene load failed: " + error);
}

// Holds a single request: a second call before applyPendingLoad replaces the first.
void SceneManager::loadScene(std::string_view name) {
    pending_ = std::string(name);
    hasPending_ = true;
}

void SceneManager::loadScene(int index) {
    std::string name = sceneNameAt(index);
    if (name.empty()) {
        fail("no scene at build index " + std::to_string(index) + " (assets/scenes/build.json lists " +
             std::to_string(buildOrder().size()) + ")");
        return;
    }
    loadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = std::string(name);
    async_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int index) {
    std::string name = sceneNameAt(index);
    auto op = loadSceneAsync(name);
    if (name.empty()) {
        op->error_ = "no scene at build index " + std::to_string(index);
        // The operation is already queued in async_; done_ makes applyPendingLoad skip the build
        // and just remove it.
        op->done_ = true;
        fail(op->error_);
    }
    return op;
}

bool SceneManager::build(std::string_view name, std::vector<GameObject*>& roots, std::string& error) {
    return SceneLoader::loadFile(engine_, scenePath(name), roots, error);
}

// Hands the roots to the engine and empties the caller's list, so they are not kept in two places.
void SceneManager::activate(const std::string& name, std::vector<GameObject*>& roots) {
    engine_.unloadScene();
    active_ = name;
    engine_.resetLevelClock();
    engine_.adoptRoots(roots);
    roots.clear();
}

bool SceneManager::loadSceneNow(std::string_view name, std::string* error) {
    std::vector<GameObject*> roots;
    std::string err;
    if (!build(name, roots, err)) {
        fail(err);
        if (error) *error = err;
        return false;
    }
    // A scene given as a file path is named after its file, as build-list scenes are.
    std::string sceneName(name);
    // "tmp/Cave.json" becomes "Cave", the form activeSceneIndex compares with the build list.
    if (sceneName.size() > 5 && sceneName.substr(sceneName.size() - 5) == ".json")
        sceneName = fs::path(sceneName).stem().string();
    activate(sceneName, roots);
    return true;
}

void SceneManager::applyPendingLoad() {
    // Background loads: read in the frame after the request, then built a part a frame
    // (progress up to 0.9); switch once built and activation is allowed. Only one switch
    // per frame; a plain load request wins.
    bool switched = false;
    if (hasPending_) {
        // Cleared before the load, so a request made during the switch stays set for the next
        // call.
        hasPending_ = false;
        switched = loadSceneNow(pending_);
    }
    for (auto& op : async_) {
        if (op->done_) continue;
        if (!op->built_) {
            if (!op->build_) op->build_ = std::make_unique<SceneLoader::Build>(engine_, scenePath(op->scene));
            bool finished = op->build_->step();
            // A build that reports 0.5 shows as 0.45.
            op->progress_ = AsyncOperation::kBuilt * op->build_->progress();
            if (!finished) continue;
            if (!op->build_->error().empty()) {
                op->error_ = op->build_->error();
                op->build_.reset();
                op->done_ = true;
                // A failed load also reaches 1, so callers must check error() to tell it from a
                // switch.
                op->progress_ = 1;
                fail(op->error_);
                continue;
            }
            op->roots_ = op->build_->takeRoots();
            op->build_.reset();
            op->built_ = true;
            op->progress_ = AsyncOperation::kBuilt;
            continue;  // switch no earlier than the next frame, as a real load would
        }
        // With two scenes ready, the first queued switches now and the other waits at 0.9 for a
        // later call, then replaces it.
        if (op->allowSceneActivation && !switched) {
            activate(op->scene, op->roots_);
            op->progress_ = 1;
            op->done_ = true;
            switched = true;
        }
    }
    std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

}  // namespace engine
