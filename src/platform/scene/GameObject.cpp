/*
 * Implements the scene node: its name and tag, its components, the messages sent to them and its
 * place among the engine's roots. The object holds its own state, while the engine holds the name
 * and tag indexes and the root lists, so changes here are paired with a call that keeps the engine
 * in step. Message sends work from ids gathered beforehand and resolve each one just before use,
 * because a receiver may change the scene.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ScratchList.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& e, std::string name) : engine_(&e), name_(std::move(name)), transform_(*this) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptrs
// needs the full type.
GameObject::~GameObject() = default;

void GameObject::setName(std::string n) {
    // Taken out of the index while name_ still holds the old name. The add below is given name_
    // because n has been moved from.
    engine_->byName_.remove(*this);
    name_ = std::move(n);
    engine_->byName_.add(*this, name_);
    engine_->noteHierarchyChanged();
}

void GameObject::setTag(std::string t) {
    // An equal tag returns before noteTagsChanged, so caches keyed on the tag version stay valid.
    if (t == tag_) return;
    // Most objects keep the default tag: they stay out of the index (so making and
    // freeing them costs it nothing), and a look-up of the default walks the scene.
    engine_->byTag_.remove(*this);
    tag_ = std::move(t);
    if (tag_ != kUntagged) engine_->byTag_.add(*this, tag_);
    engine_->noteTagsChanged();
}

GameObject* GameObject::create(std::string name) { return Engine::current().createObject(std::move(name)); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->refreshActive(*this);
}

// Null when the type has no create function. The engine is told only after attach, so the
// component's owner and transform pointers are set by then.
Component* GameObject::addComponentOfType(const TypeInfo& type) {
    if (!type.create) return nullptr;
    Component* c = attach(std::unique_ptr<Component>(type.create()));
    engine_->componentAdded(*c);
    return c;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    c->transform_ = &transform_;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    return components_.back().get();
}

// Matches through isA, so asking for a base type finds a derived component; the earliest attached
// wins.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view op, const Value& arg) {
    // Receivers may add or remove components: walk a snapshot of ids.
    ScratchList<ObjectId> ids(components_, [](const std::unique_ptr<Component>& c) { return c->id(); });
    // A component removed by an earlier receiver no longer resolves and is skipped; one added
    // meanwhile is not in the list and misses this message.
    for (size_t i = 0; i < ids.size(); ++i)
        if (auto* c = static_cast<Component*>(Object::resolve(ids[i]))) invokeOperation(*c, op, arg, false);
}

void GameObject::BroadcastMessage(std::string_view op, const Value& arg) {
    SendMessage(op, arg);
    // Gathered after this object's own receivers have run, so children they add are included.
    // Activity is tested at each child's turn, and an inactive child cuts off its whole subtree.
    ScratchList<ObjectId> kids(transform_.children(), [](Transform* t) { return t->gameObject().id(); });
    for (size_t i = 0; i < kids.size(); ++i)
        if (auto* g = static_cast<GameObject*>(Object::resolve(kids[i])); g && g->activeInHierarchy())
            g->BroadcastMessage(op, arg);
}

void GameObject::SendMessageUpwards(std::string_view op, const Value& arg) {
    for (Transform* t = &transform_; t; t = t->parent()) t->gameObject().SendMessage(op, arg);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::current().find(name); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::current().findWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current().findAllWithTag(tag);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::setSubtreeMembership(bool inScene, bool persistent) {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->inScene_ = inScene;
        g->persistent_ = persistent;
        for (Transform* c : g->transform_.children()) stack.push_back(&c->gameObject());
    }
}

// Gives the list's size when this object is not in it.
size_t GameObject::rootIndex() const {
    auto& roots = persistent_ ? engine_->persistentRoots_ : engine_->sceneRoots_;
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(size_t i) {
    if (!inScene_) return;
    auto& roots = persistent_ ? engine_->persistentRoots_ : engine_->sceneRoots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A. A larger index is clamped to the end.
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(i, roots.size())), this);
}

// Runs once the transform already has its new parent; wasRoot tells the state before. The root
// list is left first, while persistent_ still has its old value, since that flag selects the list.
void GameObject::onParentChanged(bool wasRoot) {
    bool isRoot = transform_.parent() == nullptr;
    if (inScene_ && wasRoot && !isRoot) engine_->detachRoot(*this);
    if (isRoot && !wasRoot) {
        // A child moved to the root joins the scene of its old root, which was in a scene
        // if this object was.
        if (inScene_) engine_->attachRoot(*this);
    }
    if (!isRoot) {
        // Joining a hierarchy puts the whole subtree into its scene, and among the kept
        // objects when that hierarchy is kept across loads.
        const GameObject& p = transform_.parent()->gameObject();
        if (p.inScene_ != inScene_ || p.persistent_ != persistent_) setSubtreeMembership(p.inScene_, p.persistent_);
    }
    engine_->refreshActive(*this);
}

}  // namespace engine
