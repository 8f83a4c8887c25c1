// The third-person kit's strikes: a strike's volume is open only inside its clip's active
// window, one strike plays at a time, none from the death state, and a strike cut short
// closes its volume; key shortcuts press their button only while it can be clicked.
#include "KitsTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/kits/KeyShortcut.h"
#include "platform/kits/MeleeStrikes.h"
#include "platform/kits/StrikeVolume.h"
#include "platform/physics/SphereCollider.h"

namespace kitstest {
namespace {

// A fighter with one 0.4 s punch whose window is 0.1..0.2 s, a kick state missing, and a
// death state; its fist is a trigger sphere.
const char* const kFighter = R"({"objects": [
  {"name": "Fighter", "components": [
    {"type": "Animator", "fields": {"controllerData": {
      "defaultState": "Idle",
      "parameters": [{"name": "Dead", "type": "bool"}],
      "states": [{"name": "Idle"}, {"name": "Punch", "clip": "Swing", "tag": "Strike"}, {"name": "Dead"}],
      "transitions": [{"from": "Punch", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                      {"from": "*", "to": "Dead", "conditions": [{"parameter": "Dead", "mode": "if"}]}],
      "clips": [{"name": "Swing", "length": 0.4, "events": [
        {"time": 0.1, "function": "OpenStrike", "parameter": "int", "intParameter": 0},
        {"time": 0.2, "function": "CloseStrike", "parameter": "int", "intParameter": 0}]}]}}},
    {"type": "MeleeStrikes", "fields": {"hand": "Fighter/Hand"}}],
   "children": [{"name": "Hand", "components": [
     {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.15}}, {"type": "StrikeVolume"}]}]},
  {"name": "PunchButton", "components": [
    {"type": "Button", "fields": {"onClick": [{"target": "Fighter", "component": "MeleeStrikes", "operation": "Punch"}]}},
    {"type": "KeyShortcut", "fields": {"key": "j"}}]}
]})";

class StrikeTest : public KitTest {
protected:
    void SetUp() override {
        load(kFighter);
        frames();
        strikes = at("Fighter").getComponent<MeleeStrikes>();
        animator = at("Fighter").getComponent<Animator>();
        hand = at("Fighter/Hand").getComponent<StrikeVolume>();
        fist = at("Fighter/Hand").getComponent<SphereCollider>();
    }
    /// Whether the fist is open at each of the next `n` frames.
    std::vector<bool> openFrames(int n) {
        std::vector<bool> out;
        for (int i = 0; i < n; ++i) {
            frames();
            out.push_back(fist->enabled());
        }
        return out;
    }
    MeleeStrikes* strikes = nullptr;
    Animator* animator = nullptr;
    StrikeVolume* hand = nullptr;
    SphereCollider* fist = nullptr;
};

TEST_F(StrikeTest, TheFistIsOpenOnlyInTheWindow) {
    EXPECT_FALSE(fist->enabled());
    EXPECT_TRUE(e.log().contains("MeleeStrikes: the Animator of Fighter has no state 'Kick'"));
    strikes->Punch();
    std::vector<bool> open = openFrames(30);
    // Open from the frame that passes 0.1 s to the one that passes 0.2 s (6 frames at 60 fps).
    EXPECT_EQ(std::count(open.begin(), open.end(), true), 6);
    EXPECT_FALSE(open.front());
    EXPECT_FALSE(open.back());
    EXPECT_EQ(hand->strikes, 1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    strikes->Kick();  // no such state: nothing happens
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(StrikeTest, OneStrikeAtATimeAndNoneWhenDead) {
    strikes->Punch();
    seconds(0.15);
    ASSERT_TRUE(hand->isOpen());
    strikes->Punch();  // refused: the swing goes on
    seconds(0.3);
    EXPECT_EQ(hand->strikes, 1);
    // Cut short by death: the fist closes and no strike starts from the death state.
    strikes->Punch();
    seconds(0.15);
    ASSERT_TRUE(hand->isOpen());
    animator->SetBool("Dead", true);
    frames(2);
    EXPECT_FALSE(hand->isOpen());
    EXPECT_FALSE(fist->enabled());
    strikes->Punch();
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "Dead");
}

TEST_F(StrikeTest, KeyPressesTheButtonOnlyWhileItCanBeClicked) {
    input.pressKey(KeyCode::J);
    frames();
    input.releaseKey(KeyCode::J);
    frames();
    EXPECT_TRUE(strikes->isStriking());
    seconds(0.5);
    at("PunchButton").SetActive(false);
    input.pressKey(KeyCode::J);
    frames();
    input.releaseKey(KeyCode::J);
    seconds(0.3);
    EXPECT_EQ(hand->strikes, 1);
}

TEST_F(KitTest, KeyShortcutRejectsAnUnknownKey) {
    EXPECT_NE(loadError(R"({"objects": [{"name": "B", "components": [{"type": "KeyShortcut", "fields": {"key": "jj"}}]}]})")
                  .find("key: unknown key 'jj'"),
              std::string::npos);
}

}  // namespace
}  // namespace kitstest
