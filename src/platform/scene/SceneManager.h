#pragma once
// Scene loading: by name, by build index (assets/scenes/build.json) and in the background.
// A load requested during a frame takes place at the end of that frame. A scene file
// with an error is rejected with one message and the current scene stays.
#include "platform/scene/SceneLoader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

/// Progress of a background load: the scene is read in the frame after the request and
/// then built a part a frame (SceneLoader::Build), progress() rising with what is built
/// up to 0.9; it stops there while allowSceneActivation is false, and the switch happens
/// at the end of the first frame after the build is done and activation allowed.
class AsyncOperation {
public:
    /// progress() of a scene that is built and waits only for its switch.
    static constexpr float kBuilt = 0.9f;
    ~AsyncOperation();
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// Set when the load failed (the scene was not switched).
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene;
    float progress_ = 0;
    bool done_ = false;
    bool built_ = false;
    std::string error_;
    std::unique_ptr<SceneLoader::Build> build_;  ///< while the scene is being built
    std::vector<GameObject*> roots_;             ///< built, not yet adopted
};

class SceneManager {
public:
    explicit SceneManager(Engine& e);
    ~SceneManager();

    /// Switches scene at the end of the current frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    /// Switches scene now (tools, tests and the scenario runner, between frames).
    /// `name` is a scene of assets/scenes or a path to a .json file.
    bool loadSceneNow(std::string_view name, std::string* error = nullptr);

    const std::string& activeSceneName() const { return active_; }
    /// Build index of the active scene, -1 when it is not in the build list.
    int activeSceneIndex() const;
    /// Scene names in build order; index 0 is the splash scene.
    const std::vector<std::string>& buildOrder();
    int sceneCountInBuildSettings() { return static_cast<int>(buildOrder().size()); }
    /// Build-list name of an index, "" when out of range.
    std::string sceneNameAt(int buildIndex);

    /// Every load error so far (a scenario run fails on any).
    const std::vector<std::string>& errors() const { return errors_; }
    /// The file a scene name stands for.
    std::string scenePath(std::string_view name) const;

    /// Frame step 8 (called by Engine::tick).
    void applyPendingLoad();
    /// Drops every requested and half-built load (engine shutdown).
    void discardPending();

private:
    bool build(std::string_view name, std::vector<GameObject*>& roots, std::string& error);
    void activate(const std::string& name, std::vector<GameObject*>& roots);
    void fail(const std::string& error);

    Engine& engine_;
    std::string active_;
    std::string pending_;
    bool hasPending_ = false;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::vector<std::string> build_;
    bool buildLoaded_ = false;
    std::vector<std::string> errors_;
};

}  // namespace engine
