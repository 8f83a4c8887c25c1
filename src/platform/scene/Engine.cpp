#include "platform/scene/Engine.h"

#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScratchList.h"
#include "platform/store/MemorySettingsStore.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
}  // namespace

Engine::Engine(EngineConfig config)
    : random_(config.seed), sequences_(time_), scenes_(std::make_unique<SceneManager>(*this)) {
    previous_ = g_current;
    g_current = this;
    setSettings(config.settings);
}

Engine::~Engine() {
    Engine* saved = g_current;
    g_current = this;  // hooks run during teardown must see this engine
    tearingDown_ = true;
    scenes_->discardPending();  // background-built scenes that were never switched to
    unloadScene();
    std::vector<GameObject*> kept = persistentRoots_;
    std::reverse(persistentRoots_.begin(), persistentRoots_.end());  // as in unloadScene
    for (GameObject* g : kept) Destroy(g);
    processDestroys();
    sequences_.stopEverything();
    for (auto& [p, root] : prefabTemplates_) freeObject(*root);
    prefabTemplates_.clear();
    objects_.clear();
    byName_.clear();
    byTag_.clear();
    subsystems_.clear();
    g_current = saved == this ? previous_ : saved;
}

Engine& Engine::current() {
    assert(g_current && "no engine: construct an engine::Engine first");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

void Engine::setSettings(SettingsStore* store) {
    if (store) {
        settings_ = store;
        return;
    }
    if (!ownedSettings_) ownedSettings_ = std::make_unique<MemorySettingsStore>();
    settings_ = ownedSettings_.get();
}

// ---- the frame ------------------------------------------------------------------------

void Engine::tick(float realDt) {
    Engine* saved = g_current;
    g_current = this;
    if (!subsystemsSorted_) sortSubsystems();

    TimeState& t = time_;
    ++t.frameCount;
    if (realDt < 0) realDt = 0;
    t.unscaledDeltaTime = realDt;
    t.unscaledTime += realDt;
    float scale = t.timeScale > 0 && std::isfinite(t.timeScale) ? t.timeScale : 0;  // NaN too
    float frameDt = std::min(realDt, t.maximumDeltaTime) * scale;
    t.time += frameDt;
    t.deltaTime = frameDt;  // Start, run ahead of the fixed steps, sees this frame's time

    // 1. fixed steps
    runPendingStarts();
    t.fixedAccumulator += frameDt;
    runFixedSteps();
    t.deltaTime = frameDt;

    // 2. Update
    runPendingStarts();
    runList(kUpdate, &Component::Update, "Update");

    // 3. invokes, delayed destroys, sequences
    invokes_.run(t.time);
    for (auto& d : delayedDestroys_)
        if (d.object && d.due <= t.time) {
            destroyQueue_.push_back(d.object);
            d.object = {};
        }
    std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.object; });
    sequences_.resumeFramePhase();

    // 4. subsystems: tweens, animation, navigation
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->frameUpdate(frameDt);

    // 5. LateUpdate
    runList(kLate, &Component::LateUpdate, "LateUpdate");

    // 6. UI, audio, render data
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->lateFrame();

    // 7. destroys
    processDestroys();
    compactLists();

    // 8. scene load
    scenes_->applyPendingLoad();
    g_current = saved;
}

void Engine::runFixedSteps() {
    TimeState& t = time_;
    // A small tolerance keeps 0.02 s frames from skipping a step to float rounding.
    const double step = t.fixedDeltaTime;
    // However large the time scale, one frame simulates at most maximumDeltaTime of
    // physics; the rest of a fast-forwarded frame is dropped, not owed, so the frame always
    // returns.
    const int maxSteps = step > 0 ? static_cast<int>(std::clamp(std::ceil(t.maximumDeltaTime / step - 1e-6), 1.0, 1000.0)) : 0;
    for (int steps = 0; step > 0 && t.fixedAccumulator + 1e-9 >= step; ++steps) {
        if (steps == maxSteps) {
            t.fixedAccumulator = std::fmod(t.fixedAccumulator, step);
            break;
        }
        t.fixedAccumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        runPendingStarts();
        runList(kFixed, &Component::FixedUpdate, "FixedUpdate");
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->fixedStep(t.fixedDeltaTime);
        sequences_.resumeFixedPhase();
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::runList(int which, void (Component::*hook)(), const char* hookName) {
    auto& list = lists_[which];
    // New entries appended during the walk wait for the next frame.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        callHook(*c, hook, hookName);
    }
}

void Engine::callHook(Component& c, void (Component::*hook)(), const char* hookName) {
    // A throwing hook is logged and skipped: one broken component must not stop the frame.
    try {
        (c.*hook)();
    } catch (...) {
        Debug::logException(c.type().name + "." + hookName);
    }
}

void Engine::runPendingStarts() {
    // Start may enable further components; they are started in the next pass.
    for (int pass = 0; pass < 64 && !pendingStart_.empty(); ++pass) {
        startScratch_.clear();
        startScratch_.swap(pendingStart_);
        for (Component* c : startScratch_)
            if (c) c->startSlot_ = -1;
        for (Component* c : startScratch_) {
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            callHook(*c, &Component::Start, "Start");
        }
    }
}

void Engine::sortSubsystems() {
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
    subsystemsSorted_ = true;
}

// ---- lists ------------------------------------------------------------------------------

void Engine::listAdd(int which, Component& c) {
    if (c.listSlot_[which] >= 0) return;
    c.listSlot_[which] = static_cast<int32_t>(lists_[which].size());
    lists_[which].push_back(&c);
}

void Engine::listRemove(int which, Component& c) {
    int32_t slot = c.listSlot_[which];
    if (slot < 0) return;
    lists_[which][static_cast<size_t>(slot)] = nullptr;
    c.listSlot_[which] = -1;
    ++listHoles_[which];
}

void Engine::compactLists() {
    for (int w = 0; w < 3; ++w) {
        if (listHoles_[w] == 0) continue;
        auto& list = lists_[w];
        size_t out = 0;
        for (Component* c : list)
            if (c) {
                c->listSlot_[w] = static_cast<int32_t>(out);
                list[out++] = c;
            }
        list.resize(out);
        listHoles_[w] = 0;
    }
}

// ---- activation -------------------------------------------------------------------------

void Engine::enableComponent(Component& c) {
    if (c.live_ || !c.enabled_ || c.destroyRequested_) return;
    c.live_ = true;
    const TypeInfo& t = c.type();
    if (t.hasFixedUpdate) listAdd(kFixed, c);
    if (t.hasUpdate) listAdd(kUpdate, c);
    if (t.hasLateUpdate) listAdd(kLate, c);
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int32_t>(pendingStart_.size());
        pendingStart_.push_back(&c);
    }
    callHook(c, &Component::OnEnable, "OnEnable");
}

void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int w = 0; w < 3; ++w) listRemove(w, c);
    if (c.startSlot_ >= 0) {
        pendingStart_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
    callHook(c, &Component::OnDisable, "OnDisable");
}

void Engine::refreshActive(GameObject& g) {
    Transform* p = g.transform_.parent();
    bool parentActive = p ? p->gameObject().activeInHierarchy_ : g.inScene_;
    bool now = parentActive && g.activeSelf_ && !g.destroyRequested_;
    if (now == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = now;
    // Hooks below may switch this object again; each step re-checks that the state it
    // is carrying out still holds. Components are walked by index: hooks may add more.
    if (now) {
        for (size_t i = 0; i < g.components_.size() && g.activeInHierarchy_; ++i) {
            Component& c = *g.components_[i];
            if (c.awoken_ || c.destroyRequested_) continue;
            c.awoken_ = true;
            callHook(c, &Component::Awake, "Awake");
        }
        for (size_t i = 0; i < g.components_.size() && g.activeInHierarchy_; ++i)
            enableComponent(*g.components_[i]);
    } else {
        for (size_t i = 0; i < g.components_.size() && !g.activeInHierarchy_; ++i) {
            Component& c = *g.components_[i];
            disableComponent(c);
            sequences_.stopAll(&c);
        }
    }
    // Hooks may re-parent children: walk a snapshot, skipping those that left.
    ScratchList<Transform*> kids(g.transform_.children(), [](Transform* t) { return t; });
    for (size_t i = 0; i < kids.size(); ++i)
        if (Transform* k = kids[i]; k->parent() == &g.transform_) refreshActive(k->gameObject());
}

void Engine::componentAdded(Component& c) {
    GameObject& g = *c.gameObject_;
    if (!g.activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        callHook(c, &Component::Awake, "Awake");
    }
    if (g.activeInHierarchy_) enableComponent(c);
}

// ---- objects ----------------------------------------------------------------------------

GameObject* Engine::createDetached(std::string name) {
    noteHierarchyChanged();
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    objects_.back()->engineSlot_ = objects_.size() - 1;
    byName_.add(*objects_.back(), objects_.back()->name_);
    return objects_.back().get();
}

std::span<GameObject* const> Engine::objectsNamed(std::string_view name) const { return byName_.find(name); }
std::span<GameObject* const> Engine::objectsTagged(std::string_view tag) const { return byTag_.find(tag); }

GameObject* Engine::createObject(std::string name) {
    GameObject* g = createDetached(std::move(name));
    adoptRoots({g});
    return g;
}

void Engine::attachRoot(GameObject& g) {
    noteHierarchyChanged();
    if (g.persistent_) persistentRoots_.push_back(&g);
    else sceneRoots_.push_back(&g);
}

void Engine::detachRoot(GameObject& g) {
    noteHierarchyChanged();
    auto& roots = g.persistent_ ? persistentRoots_ : sceneRoots_;
    auto it = std::find(roots.rbegin(), roots.rend(), &g);  // from the back: see unloadScene
    if (it != roots.rend()) roots.erase(std::next(it).base());
}

void Engine::adoptRoots(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> stack;
    for (GameObject* r : roots) {
        stack.assign(1, r);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->inScene_ = true;
            for (Transform* c : g->transform_.children()) stack.push_back(&c->gameObject());
        }
        attachRoot(*r);
    }
    for (GameObject* r : roots)
        if (r->transform_.parent() == nullptr) refreshActive(*r);
}

void Engine::discardDetached(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) freeObject(*r);
}

void Engine::Destroy(GameObject* g, float delay) { requestDestroy(g, delay); }
void Engine::Destroy(Component* c, float delay) { requestDestroy(c, delay); }

void Engine::requestDestroy(Object* o, float delay) {
    if (!o) return;
    if (delay > 0) {
        delayedDestroys_.push_back({o->id(), time_.time + delay});
        return;
    }
    if (o->destroyRequested_) return;
    o->destroyRequested_ = true;
    destroyQueue_.push_back(o->id());
}

void Engine::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    if (g->transform_.parent()) g->transform_.setParent(nullptr, true);
    if (g->persistent_) return;
    if (g->inScene_) detachRoot(*g);
    g->setSubtreeMembership(g->inScene_, true);  // a child later moved to the root stays kept
    if (g->inScene_) attachRoot(*g);
}

void Engine::processDestroys() {
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            Object* o = Object::resolve(id);
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                freeObject(*g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = *c->gameObject_;
                for (size_t i = 0; i < owner.components_.size(); ++i)
                    if (owner.components_[i].get() == c) {
                        freeComponent(owner, i);
                        break;
                    }
            }
        }
    }
}

void Engine::freeComponent(GameObject& g, size_t index) {
    Component* c = g.components_[index].get();
    c->destroyRequested_ = true;
    disableComponent(*c);
    sequences_.stopAll(c);
    invokes_.cancel(*c, {});
    if (c->awoken_) callHook(*c, &Component::OnDestroy, "OnDestroy");
    // OnDestroy may have added components: find c again before erasing it. From the
    // back, where an object being freed takes its components from.
    auto& comps = g.components_;
    for (size_t i = comps.size(); i-- > 0;)
        if (comps[i].get() == c) {
            comps.erase(comps.begin() + static_cast<std::ptrdiff_t>(i));
            ++g.componentsVersion_;
            break;
        }
}

void Engine::freeObject(GameObject& root) {
    noteHierarchyChanged();
    // Children first (post-order), each with its hooks, then detach and delete.
    root.destroyRequested_ = true;
    refreshActive(root);  // sees the destroy flag: OnDisable and sequence stops
    std::vector<Transform*> kids = root.transform_.children();
    // The children are freed in order and each leaves the list as it goes: reversed, the
    // next to go is always last, so a parent of many children is freed in linear time
    // (hooks meanwhile see the remaining siblings, last first).
    std::reverse(root.transform_.children_.begin(), root.transform_.children_.end());
    for (Transform* k : kids) freeObject(k->gameObject());
    while (!root.components_.empty()) freeComponent(root, root.components_.size() - 1);
    if (root.transform_.parent()) root.transform_.detachFromParent();
    else if (root.inScene_) detachRoot(root);
    byName_.remove(root);
    byTag_.remove(root);
    // Order of objects_ is irrelevant: swap-remove keeps freeing cheap.
    size_t slot = root.engineSlot_;
    assert(slot < objects_.size() && objects_[slot].get() == &root);
    if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->engineSlot_ = slot;
    }
    objects_.pop_back();
}

void Engine::unloadScene() {
    if (!tearingDown_)
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->sceneUnloading();
    std::vector<GameObject*> roots = sceneRoots_;
    std::reverse(sceneRoots_.begin(), sceneRoots_.end());  // each freed root is then last: linear
    for (GameObject* g : roots) {
        g->destroyRequested_ = true;
        destroyQueue_.push_back(g->id());
    }
    processDestroys();
    compactLists();
    // Delayed destroys of freed objects resolve to nothing and are dropped when due.
}

void Engine::forEachObject(const std::function<bool(GameObject&)>& fn) const {
    std::vector<GameObject*> stack;
    auto walk = [&](const std::vector<GameObject*>& roots) {
        for (GameObject* r : roots) {
            stack.assign(1, r);
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (!fn(*g)) return false;
                auto& kids = g->transform_.children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
            }
        }
        return true;
    };
    if (walk(sceneRoots_)) walk(persistentRoots_);
}

GameObject* Engine::find(std::string_view name) const {
    GameObject* found = nullptr;
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto* roots : {&sceneRoots_, &persistentRoots_})
            for (GameObject* r : *roots) {
                if (r->name() != first) continue;
                Transform* t = rest.empty() ? &r->transform_ : r->transform_.find(rest);
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        return nullptr;
    }
    // One object of the name (the usual case): no walk. Several: the first in the
    // hierarchy's order that is active, as the walk finds it.
    std::span<GameObject* const> named = objectsNamed(name);
    if (named.empty()) return nullptr;
    if (named.size() == 1) return named[0]->activeInHierarchy() ? named[0] : nullptr;
    forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.name() == name) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    // One active bearer of the tag (the usual case: a level's one player, its one timer
    // template) is the answer without a walk; only inactive ones: none. Several active,
    // or the default tag (not indexed): the first in the hierarchy's order, by the walk.
    GameObject* found = nullptr;
    if (tag != kUntagged) {
        size_t active = 0;
        for (GameObject* g : objectsTagged(tag))
            if (g->activeInHierarchy()) {
                found = g;
                ++active;
            }
        if (active <= 1) return found;
        found = nullptr;
    }
    forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.tag() == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag != kUntagged && objectsTagged(tag).empty()) return out;
    forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.tag() == tag) out.push_back(&g);
        return true;
    });
    return out;
}

// ---- static helpers ---------------------------------------------------------------------

GameObject* Instantiate(const GameObject& o, Transform* parent) { return Engine::current().Instantiate(o, parent); }
GameObject* Instantiate(const GameObject& o, Vec3 p, Quat r, Transform* parent) {
    return Engine::current().Instantiate(o, p, r, parent);
}
GameObject* Instantiate(const Prefab& p, Transform* parent) { return Engine::current().Instantiate(p, parent); }
GameObject* Instantiate(const Prefab& p, Vec3 pos, Quat r, Transform* parent) {
    return Engine::current().Instantiate(p, pos, r, parent);
}
void Destroy(GameObject* g, float delay) { Engine::current().Destroy(g, delay); }
void Destroy(Component* c, float delay) { Engine::current().Destroy(c, delay); }
void DontDestroyOnLoad(GameObject* g) { Engine::current().DontDestroyOnLoad(g); }

}  // namespace engine
