#pragma once
// PositionLogger: a designer's and tester's tool that writes the world position of every
// active object carrying a given component to the debug log, once per period of scaled
// level time. A run's log then records where everything went: a patrol to check by eye,
// or a trace that two runs of the same script must repeat to the last digit.
//
// Line: "position 12 s Levels/Level7/Guards/Patrol1/Guard (1.250, 0.000, -3.500)".
#include "platform/scene/Component.h"

#include <string>

namespace engine {

class PositionLogger final : public Component {
    GHOSTLINE_COMPONENT(PositionLogger, Component)
public:
    /// Type name of the component whose objects are logged ("Enemy": every guard).
    std::string componentType;
    /// Seconds of scaled level time between two rounds of lines; above 0.
    float period = 1;

    void OnEnable() override;
    void Update() override;

private:
    const TypeInfo* type_ = nullptr;  ///< resolved from componentType once
    double next_ = 0;                 ///< level time of the next round
};

}  // namespace engine
