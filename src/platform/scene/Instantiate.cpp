// Engine: copies of object trees (Instantiate) and prefab templates.
#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Packs an id into one integer for the table, index in the high half: index 3, generation 2 gives
// 0x300000002.
uint64_t key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

using RemapTable = std::unordered_map<uint64_t, Object*>;

// Redirects the references in one value, going down through arrays and records, from originals to
// their copies.
void remapRefs(const ValueType& t, void* addr, const RemapTable& map) {
    switch (t.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: {
            auto& id = *static_cast<ObjectId*>(addr);
            if (!id) return;
            auto it = map.find(key(id));
            // An id missing from the table points outside the copied tree and is kept, so the copy
            // shares that target with the original.
            if (it != map.end()) id = it->second->id();
            return;
        }
        case ValueKind::Array: {
            const ValueType& e = *t.element;
            // Depends on the order of ValueKind: kinds declared before ObjectRef are taken to hold
            // no references, which spares a walk over long arrays of numbers.
            if (e.kind < ValueKind::ObjectRef || e.kind == ValueKind::AssetRef) return;  // plain data
            for (size_t i = 0, n = t.size(addr); i < n; ++i) remapRefs(e, t.at(addr, i), map);
            return;
        }
        case ValueKind::Record:
            for (const FieldInfo& f : t.record->fields) remapRefs(*f.type, f.at(addr), map);
            return;
        default: return;
    }
}

}  // namespace

// Builds the copy outside any scene. The first pass creates objects and components and records old
// id to new object; the second rewrites references, which may point forward to something not yet
// copied during the first.
GameObject* Engine::cloneDetached(const GameObject& original) {
    RemapTable map;
    std::vector<Component*> copies;
    // Depth-first copy of the tree; references are fixed up once every copy exists.
    struct Frame {
        const GameObject* src;
        GameObject* parent;
    };
    std::vector<Frame> stack{{&original, nullptr}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        const GameObject& src = *f.src;
        GameObject* g = createDetached(src.name());
        g->setTag(src.tag_);
        g->layer_ = src.layer_;
        g->activeSelf_ = src.activeSelf_;
        g->persistent_ = false;
        Transform& t = g->transform_;
        t.localPosition_ = src.transform_.localPosition_;
        t.localRotation_ = src.transform_.localRotation_;
        t.localScale_ = src.transform_.localScale_;
        t.markDirty();
        // Object and transform have separate ids and references may hold either, so both are
        // recorded.
        map[key(src.id())] = g;
        map[key(src.transform_.id())] = &t;
        for (auto& sc : src.components_) {
            const TypeInfo& type = sc->type();
            // A type that cannot be created is logged and left out. It gets no table entry, so
            // copied references to it keep naming the original's component.
            if (!type.create) {
                Debug::log("Instantiate: " + type.name + " on '" + src.path() + "' cannot be copied");
                continue;
            }
            Component* c = g->attach(std::unique_ptr<Component>(type.create()));
            Component* s = sc.get();
            type.forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
                // Reference fields still hold the original's ids after this, until the second
                // pass.
                field.type->copy(field.at(owner.self(c)), field.at(owner.self(s)));
            });
            c->enabled_ = s->enabled_;
            map[key(s->id())] = c;
            copies.push_back(c);
        }
        if (f.parent) {
            // Linked by hand, not through setParent, so GameObject::onParentChanged does not run
            // on a half-built tree.
            t.parent_ = &f.parent->transform_;
            f.parent->transform_.children_.push_back(&t);
        } else {
            root = g;
        }
        auto& kids = src.transform_.children();
        // Pushed in reverse because the stack hands back the last one first: for A, B, C it pops
        // A, then A's subtree, then B, which keeps the sibling order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({&(*it)->gameObject(), g});
    }
    for (Component* c : copies)
        c->type().forEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            if (field.type->kind >= ValueKind::ObjectRef && field.type->kind != ValueKind::AssetRef)
                remapRefs(*field.type, field.at(owner.self(c)), map);
        });
    return root;
}

// Names, positions and places a detached copy. When pos is given, rot must be too, as it is
// dereferenced without a test. With a parent and no position, the local values copied from the
// original stand.
GameObject* Engine::placeCopy(GameObject* copy, const GameObject& original, Transform* parent, const Vec3* pos,
                              const Quat* rot) {
    copy->setName(original.name() + "(Clone)");
    Transform& t = copy->transform();
    if (pos) {
        t.setLocalPosition(*pos);
        t.setLocalRotation(*rot);
        t.setLocalScale(original.transform().localScale());
    } else if (!parent) {
        // With nothing above the copy, the original's world values become its local ones: a child
        // at x = 1 under an unrotated, unscaled parent at x = 10 is copied to x = 11.
        t.setLocalPosition(original.transform().position());
        t.setLocalRotation(original.transform().rotation());
        t.setLocalScale(original.transform().lossyScale());
    }
    // The second argument is true only when a position was given, which was set above while the
    // copy had no parent.
    if (parent) t.setParent(parent, pos != nullptr);  // joins the parent's scene and activates
    else adoptRoots({copy});
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    return placeCopy(cloneDetached(original), original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return placeCopy(cloneDetached(original), original, parent, &position, &rotation);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    std::string error;
    GameObject* tmpl = prefabTemplate(prefab, &error);
    if (!tmpl) {
        Debug::log("Instantiate: " + error);
        return nullptr;
    }
    return placeCopy(cloneDetached(*tmpl), *tmpl, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    std::string error;
    GameObject* tmpl = prefabTemplate(prefab, &error);
    if (!tmpl) {
        Debug::log("Instantiate: " + error);
        return nullptr;
    }
    return placeCopy(cloneDetached(*tmpl), *tmpl, parent, &position, &rotation);
}

// Returns the cached template for this prefab, matched by address, or builds it on first use. On
// failure it returns null and fills error if one was passed; nothing is cached, so the next call
// tries again.
GameObject* Engine::prefabTemplate(const Prefab& prefab, std::string* error) {
    for (auto& [p, root] : prefabTemplates_)
        if (p == &prefab) return root;
    std::string err;
    // Names the prefabs being built, outermost first: asking for A while B is built inside A gives
    // "A > B > A".
    auto chain = [&] {
        std::string names;
        for (const Prefab* p : prefabsBuilding_) names += p->name() + " > ";
        return names + prefab.name();
    };
    // Building a template loads its file, which may build further templates: a prefab
    // inside itself would recurse until the stack overflows.
    if (std::find(prefabsBuilding_.begin(), prefabsBuilding_.end(), &prefab) != prefabsBuilding_.end())
        err = "prefab '" + prefab.name() + "' contains itself (" + chain() + ")";
    else if (prefabsBuilding_.size() >= static_cast<size_t>(kMaxPrefabNesting))
        err = "prefabs nested deeper than " + std::to_string(kMaxPrefabNesting) + " (" + chain() + ")";
    GameObject* root = nullptr;
    if (err.empty()) {
        // On the list only during the build, so nested calls can see it; the template enters the
        // cache afterwards, so the cache alone would not reveal a cycle.
        prefabsBuilding_.push_back(&prefab);
        root = SceneLoader::buildPrefab(*this, prefab, err);
        prefabsBuilding_.pop_back();
    }
    if (!root) {
        if (error) *error = err;
        return nullptr;
    }
    prefabTemplates_.emplace_back(&prefab, root);
    return root;
}

}  // namespace engine
