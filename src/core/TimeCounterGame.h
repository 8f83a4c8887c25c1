#pragma once
// TimeCounterGame: the level countdown of the gameplay scene. On its first frame it writes
// the level's time limit into `timeText` as minutes, a colon and two-digit seconds
// ("1:45"), then counts it down by one every second of scaled game time, so the pause
// holds it. The step after "0:00" sets GameConstants::isGameOver and reports the failure
// (GameOverScript::MissionFailed(1)): 106 s after the first frame on level 1.
//
// The countdown stops, frozen at the time shown, once the mission has ended some other
// way (a success, or a failure that raised its cause flag): a time-out after a win would
// otherwise put a failure over the success dialog, and one after a loss would replay the
// failure music. It also stops with its object.
//
// On a LevelNo outside 1..10 the text placed in the scene is kept: "0:00" there means no
// countdown; a text that is not minutes:seconds (two-digit seconds below 60) is logged and
// counts nothing.
//
// References are set in the scene and optional. Main thread only.
#include "core/GameConstants.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class GameOverScript;

class TimeCounterGame : public engine::Component {
    GHOSTLINE_COMPONENT(TimeCounterGame, engine::Component)
public:
    /// The time limit of each level (index LevelNo - 1).
    static constexpr std::array<std::string_view, GameConstants::kLevelCount> kTimeLimits{
        "1:45", "2:45", "2:30", "3:00", "3:00", "3:00", "3:30", "5:00", "5:00", "2:00"};
    /// Scaled seconds between two steps (and before the first).
    static constexpr float kStepSeconds = 1;
    /// Scaled seconds between the time-out report and its failure dialog.
    static constexpr float kFailureDelay = 1;

    engine::Ref<GameOverScript> gameOverScript;  ///< receives the time-out failure
    engine::Ref<engine::Text> timeText;          ///< shows the countdown, "M:SS"
    std::string minutesString;                   ///< the minutes part of the countdown
    std::string secondsString;                   ///< the seconds part, two digits

    void Start() override;

private:
    /// One step of the countdown, invoked every kStepSeconds from the first frame
    /// (registered only so that the invoke can name it).
    void CountDown();
    /// The per-mission flags that mean "this mission has ended", one bit each.
    static uint32_t endFlags();

    uint32_t leftOverEndFlags_ = 0;  ///< end flags already set on the first frame
};

}  // namespace game
