/*
 * Swings a hinge open and shut with two frame-by-frame sequences started from trigger events.
 * OnTriggerStay picks the swing side from where the operator stands and starts Open; OnTriggerExit
 * starts Close, which waits before it moves. The sequences and the trigger handlers work together
 * through isOpen, isInTransition, stop and invertAngle. isOpen stays true while the door closes,
 * which is how a returning operator is told apart from one meeting a shut door.
 */
#include "charkit/SimpleDoor.h"

#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

GHOSTLINE_REFLECT(SimpleDoor, t) {
    t.field("pivot", &SimpleDoor::pivot)
        .field("autoOpen", &SimpleDoor::autoOpen)
        .field("autoClose", &SimpleDoor::autoClose)
        .field("angleOfOpen", &SimpleDoor::angleOfOpen)
        .field("angleToInvert", &SimpleDoor::angleToInvert)
        .field("speedClose", &SimpleDoor::speedClose)
        .field("speedOpen", &SimpleDoor::speedOpen)
        .field("timeToClose", &SimpleDoor::timeToClose)
        .field("tagsToOpen", &SimpleDoor::tagsToOpen)
        .field("isOpen", &SimpleDoor::isOpen)
        .field("isInTransition", &SimpleDoor::isInTransition)
        .field("currentAngle", &SimpleDoor::currentAngle)
        .field("forwardDotVelocity", &SimpleDoor::forwardDotVelocity)
        .field("invertAngle", &SimpleDoor::invertAngle)
        .field("canOpen", &SimpleDoor::canOpen)
        .field("stop", &SimpleDoor::stop)
        .field("navMeshObstacle", &SimpleDoor::navMeshObstacle)
        .validate([](SimpleDoor& d) -> std::string {
            // A speed of 0 or less would never reach its end and hold the door moving for ever.
            if (!(d.speedOpen > 0) || !(d.speedClose > 0)) return "speedOpen: speeds must be above 0";
            if (!(d.angleOfOpen > 0 && d.angleOfOpen <= 180)) return "angleOfOpen: must be above 0 and at most 180";
            return "";
        });
}

void SimpleDoor::Start() {
    // Without a hinge there is nothing to turn, so the door switches itself off.
    if (!pivot) {
        setEnabled(false);
        return;
    }
    for (engine::NavMeshObstacle* o : gameObject().getComponentsInChildren<engine::NavMeshObstacle>(true)) {
        navMeshObstacle = o;
        break;
    }
    setObstacle(false);
}

bool SimpleDoor::opensFor(const engine::Collider& other) const {
    return std::find(tagsToOpen.begin(), tagsToOpen.end(), other.tag()) != tagsToOpen.end();
}

void SimpleDoor::setObstacle(bool on) {
    if (navMeshObstacle) navMeshObstacle->setEnabled(on);
}

// Keeps the angle between closed and fully open on the current side. Because the clamp lands
// exactly on the limit, Open can compare with ==: at 88 degrees a step of 4 gives 90, not 92.
float SimpleDoor::step(float angle, float delta) const {
    float lo = invertAngle ? -angleOfOpen : 0, hi = invertAngle ? 0 : angleOfOpen;
    return std::clamp(angle + delta, lo, hi);
}

void SimpleDoor::setHinge(float angle) {
    currentAngle.y = angle;
    if (pivot) pivot->setLocalEulerAngles(engine::Vec3(currentAngle.x, angle, currentAngle.z));
}

void SimpleDoor::OnTriggerStay(engine::Collider& other) {
    if (!opensFor(other)) return;
    if (autoOpen && !isOpen) {
        engine::Vec3 to = other.transform().position() - transform().position();
        engine::Vec3 fwd = transform().forward();
        float len = glm::length(to);
        // An operator exactly at the door's position has no direction and counts as straight
        // ahead. The clamp stops rounding from pushing the cosine past 1, where acos would give
        // NaN.
        float cosine = len > 1e-6f ? std::clamp(glm::dot(fwd, to) / len, -1.0f, 1.0f) : 1.0f;
        forwardDotVelocity = glm::degrees(std::acos(cosine));
        bool inverted;
        // Straight ahead measures 0 degrees, beside the door 90 and behind it 180, so 90 falls in
        // the middle band and starts nothing.
        if (forwardDotVelocity < 60) inverted = false;
        else if (forwardDotVelocity < 120) {
            canOpen = false;
            return;
        } else inverted = true;
        // A door at rest takes the operator's side at once, a moving one only near closed: with
        // angleToInvert 30 it may change at 20 degrees but not at 50.
        if (!isInTransition || std::abs(currentAngle.y) < angleToInvert) invertAngle = inverted;
        canOpen = true;
        // One opening at a time (it reads the swing side every frame), so the door keeps
        // its speed however many steps the operator stands in the volume.
        if (!opening_) startSequence(Open(), "Open");
    } else if (isInTransition && isOpen) {
        // The operator is back while Close is turning the hinge. Clearing isOpen lets a later
        // OnTriggerStay reach the opening branch, and stop ends Close's loop at the present angle.
        isOpen = false;
        stop = true;
    }
}

void SimpleDoor::OnTriggerExit(engine::Collider& other) {
    if (autoClose && isOpen && opensFor(other)) startSequence(Close(), "Close");
}

// If an opening were cut off before its end, a flag left true would keep OnTriggerStay from ever
// starting another.
void SimpleDoor::OnDisable() { opening_ = false; }

engine::Sequence SimpleDoor::Open() {
    opening_ = true;
    isInTransition = true;
    setObstacle(true);
    for (;;) {
        float target = invertAngle ? -angleOfOpen : angleOfOpen;
        if (currentAngle.y == target) break;
        setHinge(step(currentAngle.y, (invertAngle ? -1.0f : 1.0f) * speedOpen * 100 * engine::Time::deltaTime()));
        if (currentAngle.y == target) break;
        co_await engine::nextFrame();
    }
    isOpen = true;
    isInTransition = false;
    opening_ = false;
}

engine::Sequence SimpleDoor::Close() {
    co_await engine::wait(timeToClose);
    isInTransition = true;
    while (currentAngle.y != 0 && !stop) {
        float delta = speedClose * 100 * engine::Time::deltaTime();
        float a = currentAngle.y;
        // The step is cut to the angle left, so the hinge reaches exactly 0 from either side: at 3
        // degrees with a delta of 4 it moves by 3.
        setHinge(step(a, a > 0 ? -std::min(delta, a) : std::min(delta, -a)));
        if (currentAngle.y == 0) break;
        co_await engine::nextFrame();
    }
    // A stopped close leaves isInTransition set, since the reopening may already be turning the
    // door.
    if (!stop) isInTransition = false;
    isOpen = false;
    stop = false;
    setObstacle(false);
}

}  // namespace game
