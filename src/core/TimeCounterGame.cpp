#include "core/TimeCounterGame.h"

#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <charconv>

namespace game {

GHOSTLINE_REFLECT(TimeCounterGame, t) {
    t.field("gameOverScript", &TimeCounterGame::gameOverScript)
        .field("timeText", &TimeCounterGame::timeText)
        .field("minutesString", &TimeCounterGame::minutesString)
        .field("secondsString", &TimeCounterGame::secondsString)
        .op("CountDown", &TimeCounterGame::CountDown);
}

namespace {

constexpr std::string_view kStep = "CountDown";

/// A run of decimal digits (no sign, no spaces) as a number.
bool parseDigits(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

/// Minutes and seconds of "M:SS" (any count of minute digits, two seconds digits < 60).
bool parseClock(std::string_view minutes, std::string_view seconds, int& m, int& s) {
    return parseDigits(minutes, m) && seconds.size() == 2 && parseDigits(seconds, s) && s < 60;
}

std::string twoDigits(int s) { return s < 10 ? "0" + std::to_string(s) : std::to_string(s); }

}  // namespace

uint32_t TimeCounterGame::endFlags() {
    // Every flag here is raised only by a report that ends the mission (a guard's eye or
    // a found body raise their cause flag alone, without isGameOver).
    return uint32_t(GameConstants::isGameOver) | uint32_t(GameConstants::isLevelComplete) << 1 |
           uint32_t(GameConstants::isPlayerVisible) << 2 | uint32_t(GameConstants::isEnemyAlerted) << 3 |
           uint32_t(GameConstants::isAgentKilled) << 4 | uint32_t(GameConstants::isPlayerKilled) << 5;
}

void TimeCounterGame::Start() {
    // No mission ends before its first frame: a flag already up now was left by an
    // earlier one (the pause dialog's Restart and Home keep isLevelComplete), and must
    // not stop this mission's clock.
    leftOverEndFlags_ = endFlags();

    const int level = GameConstants::LevelNo;
    std::string shown;
    if (level >= 1 && level <= GameConstants::kLevelCount)
        shown = kTimeLimits[static_cast<size_t>(level - 1)];
    else if (timeText)
        shown = timeText->text;
    else
        shown = minutesString + ":" + secondsString;
    if (timeText) timeText->text = shown;

    const size_t colon = shown.find(':');
    minutesString = shown.substr(0, colon);
    secondsString = colon == std::string::npos ? std::string() : shown.substr(colon + 1);

    int m = 0, s = 0;
    if (!parseClock(minutesString, secondsString, m, s)) {
        engine::Debug::log("TimeCounterGame on " + gameObject().name() + ": time \"" + shown +
                           "\" is not minutes:seconds (as \"1:45\"); no countdown");
        return;
    }
    if (m == 0 && s == 0) return;  // nothing to count
    InvokeRepeating(kStep, kStepSeconds, kStepSeconds);
}

void TimeCounterGame::CountDown() {
    if ((endFlags() & ~leftOverEndFlags_) != 0) {
        CancelInvoke(kStep);
        return;
    }
    int m = 0, s = 0;
    if (!parseClock(minutesString, secondsString, m, s)) {
        // Only a script writing the fields by hand gets here.
        engine::Debug::log("TimeCounterGame on " + gameObject().name() + ": time \"" + minutesString + ":" +
                           secondsString + "\" is not minutes:seconds; the countdown stops");
        CancelInvoke(kStep);
        return;
    }
    if (m > 0 || s > 0) {
        if (s == 0) {
            m -= 1;
            s = 59;
        } else {
            s -= 1;
        }
        minutesString = std::to_string(m);
        secondsString = twoDigits(s);
        if (timeText) timeText->text = minutesString + ":" + secondsString;
        return;
    }
    CancelInvoke(kStep);
    GameConstants::isGameOver = true;
    if (gameOverScript) gameOverScript->MissionFailed(kFailureDelay);
}

}  // namespace game
