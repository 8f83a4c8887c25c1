/*
 * Logs the world positions of active objects that have a chosen component, in rounds one period of
 * level time apart. OnEnable resolves the type name and sets the first round; Update waits for it,
 * logs, and moves next_ on.
 */
#include "platform/scene/PositionLogger.h"

#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"

#include <cmath>
#include <cstdio>

namespace engine {

GHOSTLINE_REFLECT(PositionLogger, t) {
    t.field("componentType", &PositionLogger::componentType)
        .field("period", &PositionLogger::period)
        .validate([](PositionLogger& p) -> std::string {
            // Written as a negation so that NaN is refused too.
            if (!(p.period > 0)) return "period: must be above 0";
            if (!p.componentType.empty() && !TypeRegistry::instance().find(p.componentType))
                return "componentType: no component type '" + p.componentType + "'";
            return "";
        });
}

// With period 5, enabling at 12 s gives floor(2.4) + 1 = 3, so the first round is at 15 s.
// Enabling exactly on a multiple waits for the next one.
void PositionLogger::OnEnable() {
    type_ = TypeRegistry::instance().find(componentType);
    const TimeState& t = gameObject().engine().time();
    // Rounds fall on whole periods of level time (1 s, 2 s, ...), whenever logging began.
    next_ = period > 0 ? period * (std::floor((t.time - t.levelLoadTime) / period + 1e-9) + 1) : 0;
}

void PositionLogger::Update() {
    const TimeState& t = gameObject().engine().time();
    const double now = t.time - t.levelLoadTime;
    if (!type_ || !(period > 0) || now + 1e-9 < next_) return;
    // After a fast-forwarded frame that passed several periods: one round, stamped with
    // the latest of them.
    const double due = next_ + period * std::floor((now + 1e-9 - next_) / period);
    // With next_ at 5, period 5 and now at 17, due is 15 and the next round 20.
    next_ = due + period;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%g", due);
    gameObject().engine().forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.getComponent(*type_)) {
            Vec3 p = g.transform().position();
            char where[96];
            std::snprintf(where, sizeof where, " (%.3f, %.3f, %.3f)", p.x, p.y, p.z);
            Debug::log("position " + std::string(stamp) + " s " + g.path() + where);
        }
        return true;
    });
}

}  // namespace engine
