#pragma once
// SimpleDoor: an automatic door on its trigger volume. A tagged object standing in front
// of or behind the door swings the hinge open away from it; one standing beside the door
// does not open it. Once everyone tagged has left, the door waits and closes; a tagged
// object stepping back in while it closes stops it and opens it again from where it is.
// While the door moves or stands open its navigation obstacle blocks path-finding.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>
#include <vector>

namespace engine {
class NavMeshObstacle;
}

namespace game {

class SimpleDoor final : public engine::Component {
    GHOSTLINE_COMPONENT(SimpleDoor, engine::Component)
public:
    engine::Ref<engine::Transform> pivot;  ///< the hinge, turned about its local vertical axis
    bool autoOpen = true;
    bool autoClose = true;
    float angleOfOpen = 90;    ///< degrees
    float angleToInvert = 30;  ///< degrees from closed within which a moving door may change side
    float speedClose = 2;      ///< hundreds of degrees per second
    float speedOpen = 2;       ///< hundreds of degrees per second
    float timeToClose = 1;     ///< seconds before closing starts
    std::vector<std::string> tagsToOpen{"Player"};
    bool isOpen = false;
    bool isInTransition = false;
    engine::Vec3 currentAngle{0};  ///< degrees; only y changes
    float forwardDotVelocity = 0;  ///< degrees between the door's forward and the last operator
    bool invertAngle = false;
    bool canOpen = false;
    bool stop = false;
    engine::Ref<engine::NavMeshObstacle> navMeshObstacle;

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    bool opensFor(const engine::Collider& other) const;
    float step(float angle, float delta) const;
    void setHinge(float angle);
    void setObstacle(bool on);
    engine::Sequence Open();
    engine::Sequence Close();
    bool opening_ = false;  ///< an opening sequence is running
};

}  // namespace game
