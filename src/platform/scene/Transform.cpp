/*
 * Keeps each object's local pose as the source and derives a cached world pose from it when
 * someone asks. Setters, the world-space ones included, write local values and end in markDirty,
 * which moves the version counters, marks the subtree stale and tells the pose listeners. World
 * getters go through updateWorld, which refreshes stale ancestors first. Re-parenting edits the
 * two child lists, converts the pose if asked and ends in the same markDirty.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// Divides per axis, with 0 for an axis whose scale is 0 instead of an infinity or NaN: (4, 6, 5)
// by (2, 0, 5) gives (2, 0, 1).
Vec3 safeDivide(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

PoseListener::~PoseListener() {
    // The transform's list links the listeners themselves, so one that dies must leave it first.
    if (listening_) listening_->removePoseListener(*this);
}

// Each removal advances the head, which ends the loop, and clears the listener's back pointer, so
// a listener that outlives the transform does not call into it later.
Transform::~Transform() {
    while (listeners_) removePoseListener(*listeners_);
}

void Transform::addPoseListener(PoseListener& l) {
    // Linking it a second time would overwrite next_ and could close the list into a loop.
    if (l.listening_ == this) return;
    updateWorld();  // fresh, so that the next move is heard
    if (l.listening_) l.listening_->removePoseListener(l);
    l.listening_ = this;
    l.next_ = listeners_;
    listeners_ = &l;
}

void Transform::removePoseListener(PoseListener& l) {
    if (l.listening_ != this) return;
    // Walks the links rather than the nodes, so the head is unlinked the same way as the others.
    for (PoseListener** at = &listeners_; *at; at = &(*at)->next_)
        if (*at == &l) {
            *at = l.next_;
            break;
        }
    l.listening_ = nullptr;
    l.next_ = nullptr;
}

uint32_t Transform::version() const {
    // With own counts of 3, 1 and 5 up the chain this gives 9; moving the parent once makes it 10
    // without a write to this transform. The sum may wrap, so compare versions for equality, not
    // order.
    uint32_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->ownVersion_;
    return v;
}

void Transform::markDirty() {
    // Both counters move ahead of the early return, so they also count the moves that listeners do
    // not hear about.
    ++poseEpoch_;
    ++ownVersion_;  // every descendant's version() moves with it
    // Stale already: so is everything below, and every listener there has heard of it.
    if (dirty_) return;
    dirty_ = true;
    notifyListeners();
    if (children_.empty()) return;
    // Iterative walk over a reused stack: deep hierarchies must not recurse once per
    // level, and moving an object every frame must not allocate. Stale subtrees are
    // skipped (see dirty_).
    thread_local std::vector<Transform*> stack;
    // One stack serves every transform on the thread. A listener that moved another transform from
    // poseChanged could clear it in the middle of this walk.
    stack.clear();
    for (Transform* c : children_)
        if (!c->dirty_) stack.push_back(c);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->dirty_ = true;
        t->notifyListeners();
        for (Transform* c : t->children_)
            if (!c->dirty_) stack.push_back(c);
    }
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent comes first because the products below read its cached fields directly. The
        // recursion stops at the first ancestor that is fresh.
        parent_->updateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        // The offset is scaled, then turned, then moved: under an unrotated parent at (10, 0, 0)
        // with scale 2, a local (1, 0, 0) lands at (12, 0, 0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; markDirty(); }
void Transform::setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); markDirty(); }
Vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 d) { setLocalRotation(math::euler(d)); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; markDirty(); }
void Transform::setLocalPose(Vec3 p, Quat q, Vec3 s) {
    localPosition_ = p;
    localRotation_ = q;
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const { updateWorld(); return worldPosition_; }
Quat Transform::rotation() const { updateWorld(); return worldRotation_; }
Vec3 Transform::lossyScale() const { updateWorld(); return worldScale_; }
Vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    markDirty();
}

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again removes the rounding error of the product.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    markDirty();
}

void Transform::setEulerAngles(Vec3 d) { setRotation(math::euler(d)); }

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    // Both calls convert through the parent alone, so their order does not matter; version() moves
    // by two.
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * math::kForward; }
Vec3 Transform::right() const { return rotation() * math::kRight; }
Vec3 Transform::up() const { return rotation() * math::kUp; }

void Transform::setForward(Vec3 d) {
    if (glm::length(d) < 1e-9f) return;
    setRotation(math::lookRotation(d, math::kUp));
}

void Transform::LookAt(Vec3 p, Vec3 up) {
    Vec3 d = p - position();
    if (glm::length(d) < 1e-9f) return;
    setRotation(math::lookRotation(d, up));
}

void Transform::LookAt(const Transform& t, Vec3 up) { LookAt(t.position(), up); }

void Transform::Translate(Vec3 delta, Space space) {
    // The delta is turned but not scaled, so its length is in world units even under a scaled
    // parent.
    if (space == Space::Self) setPosition(position() + rotation() * delta);
    else setPosition(position() + delta);
}

void Transform::Rotate(Vec3 e, Space space) {
    Quat r = math::euler(e);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat r = math::angleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same amount: from (3, 0, 0),
    // 180 degrees about Y around (1, 0, 0) ends at (-1, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

Vec3 Transform::TransformPoint(Vec3 l) const {
    updateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * l);
}
Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    updateWorld();
    // Undoes TransformPoint in reverse order. An axis with world scale 0 comes back as 0, whatever
    // the local value was.
    return safeDivide(glm::inverse(worldRotation_) * (w - worldPosition_), worldScale_);
}
Vec3 Transform::TransformDirection(Vec3 l) const { return rotation() * l; }
Vec3 Transform::InverseTransformDirection(Vec3 w) const { return glm::inverse(rotation()) * w; }
Vec3 Transform::TransformVector(Vec3 l) const {
    updateWorld();
    return worldRotation_ * (worldScale_ * l);
}
Vec3 Transform::InverseTransformVector(Vec3 w) const {
    updateWorld();
    return safeDivide(glm::inverse(worldRotation_) * w, worldScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    updateWorld();
    Mat4 m = glm::translate(Mat4(1), worldPosition_) * glm::mat4_cast(worldRotation_);
    return glm::scale(m, worldScale_);
}
// A plain matrix inverse, without the zero guard of InverseTransformPoint: it needs a world scale
// with no zero axis.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::detachFromParent() {
    if (!parent_) return;
    // From the back: a parent being torn down lines its children up so that each leaves
    // from the end of the list, which keeps freeing many siblings linear.
    auto& sib = parent_->children_;
    auto it = std::find(sib.rbegin(), sib.rend(), this);
    // The base of a reverse iterator lies one past its element, so the base of the next one is the
    // element itself.
    if (it != sib.rend()) sib.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::setParent(Transform* np, bool worldPositionStays) {
    if (np == parent_) return;
    if (np == this || (np && np->isChildOf(*this))) return;  // would make a cycle
    gameObject_->engine().noteHierarchyChanged();
    // Read before the links change, while a stale pose can still be worked out through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    // If the old chain sums to 12 and the new one to 30, ownVersion_ moves by -18 in wrapping
    // arithmetic: the sum stays 12 until markDirty makes it 13.
    const uint32_t versionBefore = version();
    GameObject& go = *gameObject_;
    bool wasRoot = parent_ == nullptr;
    detachFromParent();
    parent_ = np;
    if (np) np->children_.push_back(this);
    // The new chain sums to something else: carry on from the old version, so that no
    // version seen before comes back (markDirty below moves it on).
    ownVersion_ += versionBefore - version();
    if (worldPositionStays) {
        if (np) {
            localPosition_ = np->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(np->rotation()) * wr);
            localScale_ = safeDivide(ws, np->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is kept, since the world pose now hangs from another parent.
    // The reads above left this transform fresh, so the walk is not cut short.
    markDirty();
    go.onParentChanged(wasRoot);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Matches one path part per level, and the first child with the name wins without backtracking:
// with two children A, "A/B" fails if only the second holds a B. An empty path gives this
// transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        // A trailing slash leaves nothing to match, so "A/" finds the same as "A".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& a) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &a) return true;
    return false;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return gameObject_->rootIndex();
    auto& sib = parent_->children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(size_t i) {
    if (!parent_) { gameObject_->setRootIndex(i); return; }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts after the removal: moving A to 2 in A, B, C gives B, C, A. Larger values
    // are clamped to the end, which setAsLastSibling relies on.
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(std::min(i, sib.size())), this);
}

void Transform::setAsLastSibling() { setSiblingIndex(static_cast<size_t>(-1)); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

}  // namespace engine
