#pragma once
// GameObject: a named, tagged node of the scene with a Transform and components.
// Objects are owned by the Engine; create them with GameObject::create (or by loading a
// scene, or Instantiate) and free them with Destroy.
#include "platform/scene/Object.h"
#include "platform/scene/ObjectIndex.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
struct TypeInfo;

/// The tag of an object that was given none.
inline constexpr std::string_view kUntagged = "Untagged";

class GameObject final : public Object {
public:
    /// A new active root object in the current scene of the current engine.
    static GameObject* create(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    /// Moves Engine::tagVersion on: caches of the objects bearing a tag look again.
    void setTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    /// Layer 0..31 (2 ignores ray casts).
    int32_t layer() const { return layer_; }
    void setLayer(int32_t l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object and, through it, its children. Deactivation
    /// calls OnDisable, stops the components' sequences and takes colliders out of
    /// physics; activation calls OnEnable (and Awake the first time). Safe inside callbacks.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    /// Kept across scene loads (roots only; a child is moved to the root first).
    bool persistent() const { return persistent_; }
    /// Among the engine's roots or below one (not a detached copy or a prefab's template).
    bool inScene() const { return inScene_; }

    // ---- components ------------------------------------------------------------------
    /// Adds a component; on an active object it is awoken and enabled at once.
    template <class T> T* addComponent() { return static_cast<T*>(addComponentOfType(T::staticType())); }
    Component* addComponentOfType(const TypeInfo& type);
    /// Adds an already built component (scene loading, copies): no hooks run here.
    Component* attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Moves on whenever a component is added or removed (lets a system cache what the
    /// components of an object are, such as who hears physics callbacks).
    uint32_t componentsVersion() const { return componentsVersion_; }

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first; inactive ones only if asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (T* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object first, then its ancestors.
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    // ---- messages --------------------------------------------------------------------
    /// Calls `op` on every component of this object that has it; none having it is fine.
    void SendMessage(std::string_view op, const Value& arg = {});
    /// Like SendMessage, then on every active descendant.
    void BroadcastMessage(std::string_view op, const Value& arg = {});
    /// Like SendMessage, then on every ancestor.
    void SendMessageUpwards(std::string_view op, const Value& arg = {});

    // ---- lookup (current engine, active objects only) ------------------------------------
    /// By name, or by hierarchy path when `name` holds '/'.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType();

    /// "Root/Child/Leaf".
    std::string path() const;

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& e, std::string name);
    template <class F> bool visit(bool includeInactive, F&& f) const;
    size_t rootIndex() const;
    void setRootIndex(size_t i);
    void onParentChanged(bool wasRoot);
    /// Sets the scene and kept-across-loads flags of this object and every descendant.
    void setSubtreeMembership(bool inScene, bool persistent);

    Engine* engine_;
    std::string name_;
    std::string tag_{kUntagged};
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool inScene_ = false;  ///< listed among the engine's roots (false while being built)
    size_t engineSlot_ = 0;  ///< index in the engine's object list
    ObjectIndex::Slot nameSlot_;  ///< its place among the engine's objects of its name
    ObjectIndex::Slot tagSlot_;   ///< and of its tag
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
};

template <class F>
bool GameObject::visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (Transform* c : transform_.children())
        if (!c->gameObject().visit(includeInactive, f)) return false;
    return true;
}

}  // namespace engine
