#pragma once
// Component: a behaviour attached to a GameObject. The frame loop calls its hooks in the
// order written down in Engine::tick (see Engine.h); a component only overrides the hooks
// it needs, and only components that declare FixedUpdate / Update / LateUpdate are kept
// in those per-frame lists.
#include "platform/scene/Object.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const TypeInfo& type() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    /// Kept beside the object (a component asks for it every frame; the object's own
    /// memory need not be read for it).
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    /// The component's own switch (the object may still be inactive).
    bool enabled() const { return enabled_; }
    /// Switching calls OnEnable / OnDisable when the object is active in the hierarchy.
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy: receiving per-frame hooks.
    bool isActiveAndEnabled() const;

    // ---- lifecycle hooks ------------------------------------------------------------
    /// Once, when the object is first active in the hierarchy (even if disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first FixedUpdate/Update after the component became enabled.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// When the component or its object is freed (only if Awake ran).
    virtual void OnDestroy() {}

    // ---- physics callbacks (delivered by the physics library, once per fixed step) ----
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // ---- timed sequences ---------------------------------------------------------------
    /// Starts a sequence owned by this component; it runs to its first wait right away.
    /// It ends when it returns, is stopped, or the object is deactivated or destroyed.
    SequenceHandle startSequence(Sequence seq, std::string_view name = {});
    void stopSequence(SequenceHandle h);
    /// Stops every sequence of this component started under `name`.
    void stopSequence(std::string_view name);
    void stopAllSequences();

    // ---- invokes (by registered operation name; scaled time; survive deactivation) -----
    void Invoke(std::string_view op, float delaySeconds);
    void InvokeRepeating(std::string_view op, float delaySeconds, float periodSeconds);
    /// Cancels every pending invoke of this component (or only those of `op`).
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;
    bool IsInvoking() const;

    // ---- messages ------------------------------------------------------------------------
    void SendMessage(std::string_view op, const Value& arg = {}) const;
    void BroadcastMessage(std::string_view op, const Value& arg = {}) const;

    /// Calls this component's own registered operation; false (and a log line) when the
    /// type has no such operation or the argument does not fit.
    bool callOperation(std::string_view op, const Value& arg = {});

    template <class T> T* getComponent() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SequenceScheduler;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  ///< gameObject_'s
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  ///< OnEnable has run and OnDisable has not (receiving hooks)
    int32_t listSlot_[3] = {-1, -1, -1};  ///< positions in the fixed/update/late lists
    int32_t startSlot_ = -1;              ///< position in the pending-Start list
    uint32_t sequenceCount_ = 0;          ///< running sequences owned (skips needless scans)
};

/// Calls a registered operation of `c` by name with `arg` (used by messages, invokes,
/// buttons and the scenario runner). Returns false when `c` has no such operation; logs
/// and returns false when the argument kind does not fit.
bool invokeOperation(Component& c, std::string_view op, const Value& arg, bool logMissing);
/// Calls an operation of any number of arguments (the scenario runner's `call`). False,
/// with `error` saying what does not fit, when there is no such operation or the
/// arguments do not match its parameters in number and kind.
bool invokeOperationWith(Component& c, std::string_view op, const std::vector<Value>& args, std::string& error);

}  // namespace engine

#include "platform/scene/GameObject.h"

namespace engine {
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
}  // namespace engine
