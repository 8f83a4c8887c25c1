#pragma once
// LockOnBase: the controller kit's target search for lock-on. It keeps a list of
// candidate targets (objects carrying one of `tagsToFind`, alive, within `range` of the
// character and in front of the camera), the current target, and the marker height. A
// component deriving from it decides when to look and what to tell the camera.
//
// The search allocates only when it runs (on the lock-on input), never per frame.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Transform;

class LockOnBase : public Component {
    GHOSTLINE_COMPONENT(LockOnBase, Component)
public:
    std::vector<std::string> tagsToFind{"Enemy"};
    float range = 10;          ///< world units from the character
    float spriteHeight = 0.3f; ///< world units the marker sits above the target's bounds centre
    /// Seconds the target-change routine waits before it accepts the next change.
    float changeDelay = 0.25f;
    /// The camera the targets are judged from; Camera::main() when empty.
    Ref<Camera> tpCamera;

    /// The locked target, or nullptr.
    Transform* currentTarget() const { return target_.get(); }
    const std::vector<Ref<Transform>>& targets() const { return targets_; }

protected:
    void initLockOn();
    /// The current target's character is alive (false without a target; a target without
    /// a character counts as alive).
    bool isCharacterAlive() const;
    void resetLockOn();
    /// value true: search and lock the nearest target when none is locked (keeps a living
    /// one); false: release the target.
    void updateLockOnBase(bool value);
    /// Steps to the next (value > 0) or previous (value < 0) candidate, then waits
    /// changeDelay so a held stick steps once.
    Sequence changeTargetRoutine(int32_t value);
    /// Canvas position of `target`'s bounds centre raised by spriteHeight, seen by `camera`.
    Vec2 screenPointOffBoundsCenter(const Transform& target, const Canvas& canvas, const Camera& camera) const;
    Camera* watcher() const;

private:
    void findTargets();
    Ref<Transform> target_;
    std::vector<Ref<Transform>> targets_;
    bool changing_ = false;
};

}  // namespace engine
