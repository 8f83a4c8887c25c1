#pragma once
// Engine: owns the objects of the running game and runs the frame loop.
//
// One frame (Engine::tick), in this order:
//   1. fixed steps: while the accumulator holds fixedDeltaTime (scaled): FixedUpdate of
//      every enabled component, the subsystems' fixed step (physics and its contact
//      callbacks), then sequences waiting for the fixed step;
//   2. Update;
//   3. invokes and delayed destroys that are due, then sequences whose wait is over;
//   4. the subsystems' frame update (navigation, tweens, animation);
//   5. LateUpdate;
//   6. the subsystems' late step (UI, audio, render data, then input ends the frame's
//      touches and keys, then the immediate-mode labels);
//   7. pending destroys;
//   8. a requested scene load takes place.
// Start runs once for each newly enabled component before its first FixedUpdate or
// Update. Activation, creation and destruction during any callback are safe: lists are
// walked by index over the length they had when the walk began, removals leave holes
// that are closed after the frame, and objects are only freed in step 7 (or 8).
// Within a phase the subsystems run in the order of SubsystemOrder below.
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InvokeScheduler.h"
#include "platform/scene/Random.h"
#include "platform/scene/SequenceScheduler.h"
#include "platform/scene/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneManager;
class SettingsStore;
class Prefab;

/// Where each subsystem runs inside a phase of the frame list above: lower first, one
/// slot each, so that the order never depends on which subsystem was used first. A
/// subsystem takes part only in the phases whose hooks it overrides.
enum class SubsystemOrder : int32_t {
    Physics,       ///< 1: the 3D step and its contact callbacks
    Physics2D,     ///< 1: the 2D step (the lock), after the 3D one
    Navigation,    ///< 4: agents move first
    Tweens,        ///< 4
    Animation,     ///< 4 (and 1, for animators on physics time): poses over what tweens moved
    Ui,            ///< 6: layout, pointer events and button presses, reading this frame's input
    Audio,         ///< 6: starts, stops and volumes of the frame
    Render,        ///< 6: the frame's render data
    Input,         ///< 6: ends the frame's touches and key presses once every reader had them
    ImmediateGui,  ///< 6: the debug labels, last
    Services,      ///< no frame hooks: display size, application state, virtual axes, ads
};

/// An engine-wide service with hooks in the frame loop (physics, tweens, UI, ...).
/// Created on first use through Engine::subsystem<T>(); T needs a constructor T(Engine&).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Phase 1, once per fixed step after every FixedUpdate; `dt` is fixedDeltaTime.
    virtual void fixedStep(float /*dt*/) {}
    /// Phase 4, after the sequences; `dt` is the frame's deltaTime.
    virtual void frameUpdate(float /*dt*/) {}
    /// Phase 6, after LateUpdate.
    virtual void lateFrame() {}
    /// Before the objects of the outgoing scene are destroyed.
    virtual void sceneUnloading() {}
    /// Its slot within each phase (see SubsystemOrder).
    virtual SubsystemOrder order() const { return SubsystemOrder::Services; }
};

struct EngineConfig {
    uint64_t seed = 1;
    /// Settings store to use; nullptr gives an in-memory store owned by the engine.
    SettingsStore* settings = nullptr;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the static helpers (Time, Debug, GameObject::Find, ...) act on: the most
    /// recently constructed one that is still alive.
    static Engine& current();
    static Engine* currentOrNull();

    /// Runs one frame of `realDeltaSeconds` of real time (see the order above).
    void tick(float realDeltaSeconds);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    DebugLog& log() { return log_; }
    const DebugLog& log() const { return log_; }
    Random& random() { return random_; }
    SequenceScheduler& sequences() { return sequences_; }
    InvokeScheduler& invokes() { return invokes_; }
    SceneManager& scenes() { return *scenes_; }
    SettingsStore& settings() { return *settings_; }
    /// Replaces the settings store (not owned); nullptr goes back to the in-memory one.
    void setSettings(SettingsStore* store);

    template <class S> S& subsystem();
    template <class S> S* findSubsystem() const;

    // ---- objects -------------------------------------------------------------------------
    /// A new active root object in the current scene.
    GameObject* createObject(std::string name);
    /// Deep copy of `original` and its children through reflection; references inside the
    /// copied tree point to the copies, all others are kept. The root is named
    /// "<name>(Clone)", placed under `parent` (world pose kept) and activated as the
    /// original's activeSelf says.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// A copy of a prefab asset (same rules as above).
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Frees the object (and its children) at the end of this frame, or after `delay`
    /// seconds of scaled time.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    /// Keeps a root object (and its children) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// Root objects of the current scene, in scene order, then the persistent ones.
    const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<GameObject*>& persistentRoots() const { return persistentRoots_; }
    /// Visits every object (active or not) depth-first; stop by returning false.
    void forEachObject(const std::function<bool(GameObject&)>& fn) const;
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    size_t objectCount() const { return objects_.size(); }
    /// Rises whenever an object is made, freed, renamed or reparented, or a root joins or
    /// leaves the scene or the persistent roots: a lookup by name or path cached at one
    /// value still finds the same object while the value is unchanged.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void noteHierarchyChanged() { ++hierarchyVersion_; }
    /// Rises whenever an object gets a tag (setTag, a copy taking its original's): a list of
    /// the bearers of a tag, held by handles (which read as empty once an object is freed),
    /// still names them all while the value is unchanged.
    /// Objects made and freed untagged (sounds at a point, effects) leave it alone.
    uint64_t tagVersion() const { return tagVersion_; }
    void noteTagsChanged() { ++tagVersion_; }
    /// Every object (in the scene, kept or detached) of that name, in no particular order:
    /// a look-up by name checks these instead of walking every object.
    std::span<GameObject* const> objectsNamed(std::string_view name) const;
    /// The same by tag, for every tag but the default one (kUntagged).
    std::span<GameObject* const> objectsTagged(std::string_view tag) const;

    // ---- used by GameObject, Component and the scene loader ------------------------------
    /// A new object that is in no scene yet and gets no hooks until adopted.
    GameObject* createDetached(std::string name);
    /// Puts detached roots into the current scene (in order) and activates them.
    void adoptRoots(const std::vector<GameObject*>& roots);
    /// Frees detached objects without running any hook (a failed scene build).
    void discardDetached(const std::vector<GameObject*>& roots);
    /// Destroys every non-persistent object now (scene change); hooks run.
    void unloadScene();
    void resetLevelClock() { time_.levelLoadTime = time_.time; }
    /// The per-engine copy source of a prefab (built on first use, never active);
    /// nullptr with `error` set when the prefab file is broken, contains itself (directly,
    /// through other prefabs or through a field naming it) or nests prefabs deeper than
    /// kMaxPrefabNesting.
    GameObject* prefabTemplate(const Prefab& prefab, std::string* error = nullptr);
    static constexpr int kMaxPrefabNesting = 16;
    /// Deep copy of a tree (same names), detached: see Instantiate for the rules.
    GameObject* cloneDetached(const GameObject& original);

private:
    uint64_t hierarchyVersion_ = 0;
    uint64_t tagVersion_ = 0;
    friend class GameObject;
    friend class Component;

    void refreshActive(GameObject& g);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void componentAdded(Component& c);
    void listAdd(int which, Component& c);
    void listRemove(int which, Component& c);
    void runPendingStarts();
    void runList(int which, void (Component::*hook)(), const char* hookName);
    void callHook(Component& c, void (Component::*hook)(), const char* hookName);
    void runFixedSteps();
    void requestDestroy(Object* object, float delaySeconds);
    void processDestroys();
    void freeObject(GameObject& g);
    void freeComponent(GameObject& g, size_t index);
    void compactLists();
    void detachRoot(GameObject& g);
    void attachRoot(GameObject& g);
    void sortSubsystems();
    GameObject* placeCopy(GameObject* copy, const GameObject& original, Transform* parent, const Vec3* pos,
                          const Quat* rot);

    TimeState time_;
    DebugLog log_;
    Random random_;
    SequenceScheduler sequences_;
    InvokeScheduler invokes_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SettingsStore> ownedSettings_;
    SettingsStore* settings_ = nullptr;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<GameObject*> persistentRoots_;
    ObjectIndex byName_{&GameObject::nameSlot_};
    ObjectIndex byTag_{&GameObject::tagSlot_};
    std::vector<Component*> lists_[3];  ///< FixedUpdate, Update, LateUpdate (nullptr: removed)
    size_t listHoles_[3] = {0, 0, 0};
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startScratch_;
    struct PendingDestroy {
        ObjectId object;     ///< a GameObject or a Component
        double due;          ///< scaled time; <= now means this frame
    };
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
    bool subsystemsSorted_ = true;
    std::vector<std::pair<const Prefab*, GameObject*>> prefabTemplates_;
    std::vector<const Prefab*> prefabsBuilding_;  ///< templates under construction, outermost first
    bool tearingDown_ = false;
};

template <class S>
S& Engine::subsystem() {
    if (S* s = findSubsystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    subsystems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    subsystemsSorted_ = false;
    return *raw;
}

template <class S>
S* Engine::findSubsystem() const {
    // Components look subsystems up every frame. Within one program a type's name string
    // is one object, so comparing its address finds the entry without comparing names
    // (the type_index test does that for each entry it passes); the full test only runs
    // when no address matches.
    const std::type_index key(typeid(S));
    for (auto& [id, s] : subsystems_)
        if (id.name() == key.name()) return static_cast<S*>(s.get());
    for (auto& [id, s] : subsystems_)
        if (id == key) return static_cast<S*>(s.get());
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    Engine::current().forEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return true;
        found = g.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

/// Static helpers acting on the current engine, for component code.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
