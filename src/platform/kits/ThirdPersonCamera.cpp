/*
 * Keeps a camera on a boom around its target. Each LateUpdate first lets a dragged finger change
 * yaw and pitch, then lets a lock-on turn yaw, and last has place() turn those angles into a pose,
 * so both inputs show in the same frame. place() also shortens the boom at walls and hides the
 * body when the camera ends up too close. The angles carry over between frames; the position is
 * worked out afresh each time.
 */
#include "platform/kits/ThirdPersonCamera.h"

#include "platform/input/InputState.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(ThirdPersonCamera, t) {
    t.field("target", &ThirdPersonCamera::target)
        .field("distance", &ThirdPersonCamera::distance)
        .field("height", &ThirdPersonCamera::height)
        .field("yaw", &ThirdPersonCamera::yaw)
        .field("pitch", &ThirdPersonCamera::pitch)
        .field("minPitch", &ThirdPersonCamera::minPitch)
        .field("maxPitch", &ThirdPersonCamera::maxPitch)
        .field("orbitSpeed", &ThirdPersonCamera::orbitSpeed)
        .field("startBehindTarget", &ThirdPersonCamera::startBehindTarget)
        .field("wallMargin", &ThirdPersonCamera::wallMargin)
        .field("body", &ThirdPersonCamera::body)
        .field("fadeDistance", &ThirdPersonCamera::fadeDistance)
        .field("lockTarget", &ThirdPersonCamera::lockTarget)
        .field("lockTurnSpeed", &ThirdPersonCamera::lockTurnSpeed)
        .op("place", &ThirdPersonCamera::place)
        .validate([](ThirdPersonCamera& c) -> std::string {
            // The negated comparison also refuses NaN, which would pass a plain test for zero or
            // less.
            if (!(c.distance > 0)) return "distance: must be above 0";
            if (!(c.minPitch <= c.maxPitch)) return "minPitch: must not be above maxPitch";
            if (c.minPitch < -89 || c.maxPitch > 89) return "maxPitch: pitch limits must lie within -89..89 degrees";
            return "";
        });
}

void ThirdPersonCamera::Start() {
    // The boom points backwards along yaw, so taking the target's heading puts the camera behind
    // its back.
    if (startBehindTarget && target) yaw = target->eulerAngles().y;
    place();
}

void ThirdPersonCamera::orbit() {
    const auto& in = gameObject().engine().subsystem<InputState>();
    if (const Touch* t = in.heldTouch(finger_)) {
        // With orbitSpeed at 0.25, a drag of 40 pixels sideways turns yaw by 10 degrees. Yaw wraps
        // round, while pitch stops at its limits.
        yaw = math::wrap360(yaw + t->deltaPosition.x * orbitSpeed);
        pitch = std::clamp(pitch - t->deltaPosition.y * orbitSpeed, minPitch, maxPitch);
        return;
    }
    const auto& ui = gameObject().engine().subsystem<UISystem>();
    // Only a touch that begins off the interface is taken up, so a finger that starts on a button
    // and slides off it never orbits. The new finger starts turning the camera on the next call.
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began && !ui.raycast(t.position)) {
            finger_ = t.fingerId;
            return;
        }
}

void ThirdPersonCamera::place() {
    Transform* tgt = target.get();
    if (!tgt) return;
    Quat turn = math::euler(Vec3(pitch, yaw, 0));
    Vec3 look = tgt->position() + Vec3(0, height, 0);
    // Positive pitch raises the camera: at 14 degrees and distance 6.5 it sits about 1.6 above the
    // look point and 6.3 behind it.
    Vec3 back = turn * Vec3(0, 0, -1);
    float d = distance;
    // The look point sits inside the target's own capsule, which a cast starting there
    // does not report; triggers are zones, not walls.
    RaycastHit hit;
    // The sphere's radius already holds the clearance, so the hit distance is used as the boom
    // length with no further margin taken off.
    if (Physics::SphereCast(look, clearance(), back, hit, distance, Physics::kDefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore))
        d = std::max(0.0f, hit.distance);
    transform().setPositionAndRotation(look + back * d, turn);
    hideBody(d < fadeDistance);
}

float ThirdPersonCamera::clearance() const {
    const Camera* cam = getComponent<Camera>();
    if (!cam) return wallMargin;
    const float n = cam->nearClipPlane;
    // Half the near plane's size, from which the distance to its corner follows. With a near plane
    // at 0.3, a 60 degree view and a 16:9 picture, the halves are about 0.17 and 0.31, and the
    // corner is about 0.46 away, which outweighs a wallMargin of 0.2.
    const float halfHeight = n * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * cam->aspect();
    return std::max(wallMargin, std::sqrt(n * n + halfHeight * halfHeight + halfWidth * halfWidth));
}

void ThirdPersonCamera::hideBody(bool hidden) {
    // place() calls this every frame, so only a change of state does any work; otherwise hidden_
    // would be refilled or emptied needlessly.
    if (hidden == bodyHidden_) return;
    bodyHidden_ = hidden;
    if (!hidden) {
        for (Ref<Renderer>& r : hidden_)
            if (r) r->setEnabled(true);
        hidden_.clear();
        return;
    }
    GameObject* b = body.get();
    if (!b) return;
    // Only what is drawn now: a part hidden for another reason stays hidden afterwards.
    for (Renderer* r : b->getComponentsInChildren<Renderer>())
        if (r->enabled()) {
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
}

void ThirdPersonCamera::followLock() {
    Transform* tgt = target.get();
    Transform* lock = lockTarget.get();
    if (!lock || !lock->gameObject().activeInHierarchy()) {
        // locked_ remembers that a lock was being followed, so the message goes out once when it
        // ends, whether lockTarget became empty or its object went inactive.
        if (locked_) {
            locked_ = false;
            lockTarget.reset();
            if (tgt) tgt->gameObject().SendMessage("StopLockOn");
        }
        return;
    }
    locked_ = true;
    if (!tgt) return;
    Vec3 d = lock->position() - tgt->position();
    // A lock target straight above or below gives no heading to turn to, so yaw stays as it is.
    if (d.x * d.x + d.z * d.z < 1e-6f) return;
    float want = glm::degrees(std::atan2(d.x, d.z));
    // Takes the shorter way round: from yaw 350 to a wanted 10 this gives 20, not -340.
    float diff = math::wrap360(want - yaw + 180) - 180;
    float dt = Time::deltaTime();
    // The cap at 1 keeps a long frame from turning past the lock target. At speed 8 and 60 frames
    // per second, each frame covers about 13% of what is left.
    yaw = math::wrap360(yaw + diff * std::min(1.0f, lockTurnSpeed * dt));
}

void ThirdPersonCamera::LateUpdate() {
    orbit();
    followLock();
    place();
}

// Forgets the finger, so after switching on again a new touch is needed to orbit.
void ThirdPersonCamera::OnDisable() { finger_ = -1; }

}  // namespace engine
