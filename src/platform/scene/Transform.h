#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent.
//
// World values are cached and recomputed on demand after the transform or one of its
// ancestors changed. `version()` moves on with every change of the world pose, which lets
// physics see which bodies a script moved without comparing poses.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

enum class Space : uint8_t { Self, World };

/// Hears when one transform's world pose changes (its own moves and its ancestors'): at
/// least the first change after the pose was last read, and after it was attached. More
/// changes before the next read may go unheard: a move marks a subtree stale once, and a
/// subtree that is stale already is not walked again (a guard's bones, written every frame
/// and never read headless, would otherwise cost a walk per bone and frame). A system that
/// mirrors poses (physics) keeps one per transform it follows, reads the pose when it
/// syncs, and so learns what moved without scanning everything it holds. `poseChanged`
/// runs inside the move: it must only take note, not read or write transforms. A listener
/// is attached to one transform at a time; either side going ends the link.
class PoseListener {
public:
    virtual void poseChanged() = 0;
    Transform* listening() const { return listening_; }

protected:
    PoseListener() = default;
    PoseListener(const PoseListener&) = delete;
    PoseListener& operator=(const PoseListener&) = delete;
    ~PoseListener();

private:
    friend class Transform;
    Transform* listening_ = nullptr;
    PoseListener* next_ = nullptr;
};

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *gameObject_; }

    // ---- local pose (relative to the parent) ---------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    /// Degrees, each in [0, 360).
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// All three at once, as one change (an animated bone). `rotation` is kept as given:
    /// pass a unit quaternion.
    void setLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    // ---- world pose ----------------------------------------------------------------------
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// Degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    /// World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const;  ///< world +Z of this transform
    Vec3 right() const;    ///< world +X
    Vec3 up() const;       ///< world +Y
    /// Turns the rotation so forward points along `direction` (no-op for a zero vector).
    void setForward(Vec3 direction);

    /// Turns so that forward points at `worldPoint`, with up as close to `worldUp` as it can.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));
    void LookAt(const Transform& target, Vec3 worldUp = Vec3(0, 1, 0));
    void Translate(Vec3 delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about local (Self) or world axes.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    // ---- conversions -------------------------------------------------------------------
    Vec3 TransformPoint(Vec3 local) const;           ///< local point -> world (scale, rotation, position)
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;       ///< rotation only; length kept
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;          ///< rotation and scale
    Vec3 InverseTransformVector(Vec3 world) const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // ---- hierarchy -------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). With `worldPositionStays` the world pose is
    /// kept and the local pose recomputed; otherwise the local pose is kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    size_t childCount() const { return children_.size(); }
    Transform* getChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by relative path ("Canvas/GameOver/Next"), inactive ones included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t i);
    void setAsLastSibling();
    void setAsFirstSibling();

    /// Moves on with every change of this transform's world pose (the sum of the changes
    /// counted on it and on each ancestor: a walk up the chain).
    uint32_t version() const;
    /// Moves on with every change of any transform's world pose (in any engine): lets a
    /// system that mirrors poses (physics) skip its scan when nothing moved since the last.
    static uint64_t poseEpoch() { return poseEpoch_; }
    /// Starts telling `l` of this transform's pose changes (it leaves any transform it was
    /// listening to). Costs nothing per move beyond the listeners' own calls.
    void addPoseListener(PoseListener& l);
    /// Stops telling `l`; nothing happens when it was not listening here.
    void removePoseListener(PoseListener& l);

private:
    friend class GameObject;
    friend class Engine;
    void markDirty();
    void notifyListeners() const {
        for (PoseListener* l = listeners_; l; l = l->next_) l->poseChanged();
    }
    void updateWorld() const;
    void detachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    PoseListener* listeners_ = nullptr;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    uint32_t ownVersion_ = 1;  ///< changes made to this transform itself (see version())
    static inline uint64_t poseEpoch_ = 0;
    /// The cached world pose is stale. A stale transform's descendants are all stale, and
    /// the listeners of a stale transform have heard of it since it was last read.
    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
};

}  // namespace engine
