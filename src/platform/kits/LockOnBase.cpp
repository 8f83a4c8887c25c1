/*
 * Picks a target from the scene's tagged objects and steps between candidates. findTargets
 * rebuilds the candidate list, sorted by distance; updateLockOnBase takes its first entry when no
 * living target is held, and changeTargetRoutine moves along it from the current target. The
 * target is stored apart from the list, so a rebuild does not by itself drop it.
 */
#include "platform/kits/LockOnBase.h"

#include "platform/kits/CharacterInterface.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(LockOnBase, t) {
    t.field("tagsToFind", &LockOnBase::tagsToFind)
        .field("range", &LockOnBase::range)
        .field("spriteHeight", &LockOnBase::spriteHeight)
        .field("changeDelay", &LockOnBase::changeDelay)
        .field("tpCamera", &LockOnBase::tpCamera);
}

namespace {
bool alive(const Transform& t) {
    const ICharacter* c = characterOf(t.gameObject());
    return !c || c->isAlive();
}
}  // namespace

Camera* LockOnBase::watcher() const { return tpCamera ? tpCamera.get() : Camera::main(); }

void LockOnBase::initLockOn() {
    target_.reset();
    targets_.clear();
    changing_ = false;
}

bool LockOnBase::isCharacterAlive() const { return target_ && alive(*target_); }

// Leaves changing_ alone, so a change still waiting out its delay keeps blocking the next one;
// initLockOn clears that too.
void LockOnBase::resetLockOn() {
    target_.reset();
    targets_.clear();
}

void LockOnBase::findTargets() {
    targets_.clear();
    Vec3 me = transform().position();
    Camera* cam = watcher();
    for (const std::string& tag : tagsToFind)
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
            Transform& t = g->transform();
            if (&t == &transform() || !alive(t)) continue;
            if (glm::length(t.position() - me) > range) continue;
            // A dot product of 0 or less puts the object level with or behind the camera. Without
            // a camera this test is skipped.
            if (cam && glm::dot(t.position() - cam->transform().position(), cam->transform().forward()) <= 0) continue;
            targets_.push_back(&t);
        }
    // Nearest first, so the first lock takes the closest and changes walk outwards.
    std::stable_sort(targets_.begin(), targets_.end(), [me](const Ref<Transform>& a, const Ref<Transform>& b) {
        return glm::length(a->position() - me) < glm::length(b->position() - me);
    });
}

void LockOnBase::updateLockOnBase(bool value) {
    if (!value) {
        resetLockOn();
        return;
    }
    // A living target is kept even after it leaves the range or the camera's front, since neither
    // is tested again here.
    if (target_ && alive(*target_)) return;
    findTargets();
    target_ = targets_.empty() ? Ref<Transform>() : targets_.front();
}

Sequence LockOnBase::changeTargetRoutine(int32_t value) {
    if (changing_ || !target_ || value == 0) co_return;
    changing_ = true;
    findTargets();
    // When the search finds nobody, the current target stays locked.
    if (!targets_.empty()) {
        auto it = std::find(targets_.begin(), targets_.end(), target_);
        long n = static_cast<long>(targets_.size());
        // A target that is no longer a candidate gives index 0, the nearest one.
        long i = it == targets_.end() ? 0 : (it - targets_.begin()) + (value > 0 ? 1 : -1);
        // Wraps both ways: with 3 candidates, index 3 gives 0 and -1 gives 2. Adding n is needed
        // because % keeps the sign of a negative left operand.
        target_ = targets_[static_cast<size_t>(((i % n) + n) % n)];
    }
    co_await wait(changeDelay);
    changing_ = false;
}

Vec2 LockOnBase::screenPointOffBoundsCenter(const Transform& target, const Canvas& canvas, const Camera& camera) const {
    Vec3 centre = target.position();
    // The object's own position serves when it has no renderer.
    if (const Renderer* r = target.gameObject().getComponentInChildren<Renderer>()) centre = r->bounds().center;
    Vec3 screen = camera.WorldToScreenPoint(centre + Vec3(0, spriteHeight, 0));
    return canvas.screenToCanvasPoint(Vec2(screen.x, screen.y));
}

}  // namespace engine
