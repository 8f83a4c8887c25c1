#pragma once
// A running engine for the guard and path-mover tests, stepped in frames of 1/64 s (exact
// in binary, so times add up without rounding); builders for paths, movers and guards; and
// a component that records the waypoint messages it receives.
#include "npc/Enemy.h"
#include "npc/EnemyColliderDetection.h"
#include "npc/EnemyFiring.h"
#include "npc/PathManager.h"
#include "npc/hoMove.h"
#include "platform/anim/Animator.h"
#include "platform/kits/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace npctest {

inline constexpr float kFrame = 1.0f / 64.0f;

/// A square of 10-unit sides: open it is 30 units long, closed 40.
inline const std::vector<engine::Vec3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
/// Two points 10 units apart.
inline const std::vector<engine::Vec3> kLine = {{0, 0, 0}, {10, 0, 0}};

/// Receives waypoint messages: each call is recorded as "Name" or "Name:argument", with
/// the game time, the mover's currentPoint and the object's position at that moment.
class MessageRecorder : public engine::Component {
    GHOSTLINE_COMPONENT(MessageRecorder, engine::Component)
public:
    struct Call {
        std::string text;
        double time;
        int32_t currentPoint;
        engine::Vec3 position;
    };
    std::vector<Call> calls;

    void Reached(float waypoint);
    void Plain();
    void Obj(engine::GameObject* g);
    void Txt(std::string s);
    void Vec2Arg(engine::Vec2 v);
    void Vec3Arg(engine::Vec3 v);
    /// The "Reached" waypoints in order.
    std::vector<int> reached() const;

private:
    void record(std::string text);
};

class NpcTest : public ::testing::Test {
protected:
    NpcTest();
    ~NpcTest() override;

    engine::Engine engine;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    double now() const { return engine.time().time; }

    /// A PathManager object with one waypoint child per point ("WP0", "WP1", ...).
    game::PathManager* path(const std::string& name, const std::vector<engine::Vec3>& points);
    /// An object carrying a hoMove on `p` (not started: onStart false) and a recorder.
    game::hoMove* mover(const std::string& name, game::PathManager* p);
    /// Gives every waypoint of `m`'s path one "Reached" message with its own index.
    void reportEveryWaypoint(game::hoMove& m);
    MessageRecorder& recorder(game::hoMove& m) { return *m.getComponent<MessageRecorder>(); }
    /// The parts of a guard built by guard().
    struct Guard {
        game::Enemy* enemy;
        engine::GameObject* object;
        engine::GameObject* head;
        engine::GameObject* detection;
        engine::GameObject* target;
        engine::GameObject* eye;
        engine::Animator* animator;
        engine::Timer* fireDelay;
        engine::Timer* shots;
    };
    /// A guard as the prefab lays it out: Enemy, EnemyFiring (with two timers), hoMove,
    /// Animator with the nine parameters, AudioSource and a kinematic Rigidbody on the
    /// object, whose capsule is the body hit volume; a head hit volume, a detection volume
    /// (Ignore Raycast), a target marker and the eye (EnemyRayCast) as children. The eye
    /// is 1.6 units up; the guard faces +Z. `player` is given to the guard when set.
    Guard guard(const std::string& name, engine::Vec3 position, engine::Transform* player = nullptr);
    /// A 1 x 2 x 1 box tagged "Player" standing on `position`.
    engine::GameObject* agent(engine::Vec3 position);
    /// The bool parameters of the guard's animator that are on, in the Part's order.
    static std::vector<std::string> boolsOn(const engine::Animator& a);
    /// A "GameOverScript" object with a dialog object ("Dialog") it shows on failure.
    engine::GameObject* gameOverScript();

    /// Frames until `cond` holds or `limit` seconds passed; false at the limit.
    template <class F> bool runUntil(F cond, double limit) {
        for (double t = 0; t < limit; t += kFrame) {
            if (cond()) return true;
            engine.tick(kFrame);
        }
        return cond();
    }
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace npctest
