// Input state: touch phases and deltas over frames, key and button edges, edges fed
// twice before a frame, the pointer made from fingers, and refused events.
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace engine;

/// What a component sees of the touches in Update, frame by frame.
class TouchWatcher : public Component {
    GHOSTLINE_COMPONENT(TouchWatcher, Component)
public:
    // One entry per Update, so an index is also a frame number, counted from the first tick after
    // creation.
    std::vector<std::string> frames;
    void Update() override {
        std::ostringstream s;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::getTouch(i);
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // that enum.
            static const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            s << (i ? " " : "") << t.fingerId << ":" << names[static_cast<int>(t.phase)] << "@" << t.position.x << ","
              << t.position.y << "d" << t.deltaPosition.x << "," << t.deltaPosition.y;
        }
        // The pointer state follows the touches, each word with its own leading space. A frame
        // without touches but with a release reads " up", and an idle one is empty.
        s << (Input::getMouseButtonDown(0) ? " down" : "") << (Input::getMouseButton(0) ? " held" : "")
          << (Input::getMouseButtonUp(0) ? " up" : "");
        frames.push_back(s.str());
    }
};
GHOSTLINE_REFLECT(TouchWatcher, t) {}

class InputFrames : public ::testing::Test {
protected:
    Engine e;
    // Tests feed events straight into the engine's own input state, and the watcher reads them
    // back through the static Input calls.
    InputState& in = e.subsystem<InputState>();
    TouchWatcher* w = e.createObject("Watcher")->addComponent<TouchWatcher>();
    void frame() { e.tick(1.0f / 60); }
};

TEST_F(InputFrames, ADragGoesThroughItsPhasesWithDeltasPerFrame) {
    ASSERT_TRUE(in.beginTouch(0, {100, 100}));
    frame();
    in.moveTouch(0, {110, 105});
    frame();
    frame();  // no event: stationary
    in.moveTouch(0, {112, 105});
    // Deltas are measured from the previous frame, not the previous event: 110,105 to 120,100
    // gives 10,-5, and the stop at 112 does not show.
    in.moveTouch(0, {120, 100});  // two moves in one frame add up
    frame();
    in.endTouch(0, {121, 100});
    frame();
    // The ended touch is visible for exactly one frame, so this one records an empty line.
    frame();
    EXPECT_EQ(w->frames, (std::vector<std::string>{
                             "0:began@100,100d0,0 down held",
                             "0:moved@110,105d10,5 held",
                             "0:stationary@110,105d0,0 held",
                             "0:moved@120,100d10,-5 held",
                             "0:ended@121,100d1,0 up",
                             "",
                         }));
}

TEST_F(InputFrames, EdgesFedTogetherAreSeenOneFrameAfterAnother) {
    // A tap fed between two frames: began, then ended, never both in one frame.
    in.beginTouch(3, {10, 20});
    // The move gets no frame of its own, since the end is already waiting. It is folded into the
    // ended frame, whose delta is 16 - 10 = 6 from where the touch began.
    in.moveTouch(3, {15, 20});
    in.endTouch(3, {16, 20});
    // Accepted although no frame has shown the end yet: whether a finger is down is judged by the
    // events fed so far. The new touch then waits its turn behind the end.
    in.beginTouch(3, {50, 50});  // the same finger again, at once
    frame();
    frame();
    frame();
    frame();
    EXPECT_EQ(w->frames, (std::vector<std::string>{
                             "3:began@10,20d0,0 down held",
                             "3:ended@16,20d6,0 up",
                             "3:began@50,50d0,0 down held",
                             "3:stationary@50,50d0,0 held",
                         }));
}

TEST_F(InputFrames, KeysHaveDownHeldAndUpEvenWhenTappedWithinAFrame) {
    // Read between frames: what the next frame will see.
    ASSERT_TRUE(in.pressKey(KeyCode::Space));
    ASSERT_TRUE(in.releaseKey(KeyCode::Space));
    EXPECT_TRUE(in.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.getKey(KeyCode::Space));
    EXPECT_FALSE(in.getKeyUp(KeyCode::Space));  // held back to the next frame
    frame();
    EXPECT_FALSE(in.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.getKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.getKey(KeyCode::Space));
    frame();
    EXPECT_FALSE(in.getKeyUp(KeyCode::Space));
}

TEST_F(InputFrames, ImpossibleEventsAreRefusedWithAReason) {
    std::string why;
    // A refusal returns false and fills the optional reason.
    EXPECT_FALSE(in.moveTouch(7, {1, 1}, &why));
    EXPECT_EQ(why, "touch 7 is not down");
    EXPECT_FALSE(in.endTouch(7, {1, 1}, &why));
    // The same finger that was refused above is accepted once it begins, and refused again only as
    // a second begin.
    ASSERT_TRUE(in.beginTouch(7, {1, 1}));
    EXPECT_FALSE(in.beginTouch(7, {2, 2}, &why));
    EXPECT_EQ(why, "touch 7 is already down");
    EXPECT_FALSE(in.releaseKey(KeyCode::A, &why));
    EXPECT_EQ(why, "key a is not down");
    ASSERT_TRUE(in.pressKey(KeyCode::A));
    EXPECT_FALSE(in.pressKey(KeyCode::A, &why));
    EXPECT_EQ(why, "key a is already down");
    EXPECT_FALSE(in.pressMouseButton(5, &why));
    EXPECT_EQ(why, "no such mouse button");
    // Just the one accepted begin is left, and it is counted without a frame having run.
    EXPECT_EQ(in.touchCount(), 1);  // refused events changed nothing
}

TEST_F(InputFrames, FingersDriveThePrimaryPointerUntilTheLastIsLifted) {
    in.beginTouch(0, {10, 10});
    frame();
    // A second finger gives no new button press: the frame below reads "held" without "down", as
    // the button was already held by finger 0.
    in.beginTouch(1, {500, 300});
    in.moveTouch(0, {20, 10});
    frame();
    in.endTouch(0, {20, 10});
    frame();
    EXPECT_TRUE(in.getMouseButton(0));  // finger 1 still down
    EXPECT_TRUE(in.mouseFromTouches());
    // Only now is no finger left, so the button goes up in this frame and not when finger 0 was
    // lifted.
    in.endTouch(1, {500, 300});
    frame();
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_EQ(w->frames[0], "0:began@10,10d0,0 down held");
    EXPECT_EQ(w->frames[1], "0:moved@20,10d10,0 1:began@500,300d0,0 held");
    EXPECT_EQ(w->frames[3], "1:ended@500,300d0,0 up");

    // With the simulation off, a touch no longer presses the button, and the pointer follows real
    // mouse events, which are readable at once without a frame.
    in.simulateMouseWithTouches = false;
    in.beginTouch(2, {1, 1});
    frame();
    EXPECT_FALSE(in.getMouseButton(0));
    in.setMousePosition({5, 6});
    in.pressMouseButton(0);
    EXPECT_FALSE(in.mouseFromTouches());
    EXPECT_EQ(in.mousePosition(), Vec2(5, 6));
}

// Lookup ignores case, "Back" is another name for Escape, and unknown or empty names give None
// instead of an error. The reverse lookup returns lower case.
TEST(KeyCodes, NamesForScriptsAndTheBackKey) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {{"escape", KeyCode::Escape}, {"Back", KeyCode::Escape}, {"SPACE", KeyCode::Space},
                 {"a", KeyCode::A},           {"7", KeyCode::Alpha7},    {"enter", KeyCode::Return},
                 {"up", KeyCode::UpArrow},    {"f12", KeyCode::F12},     {"nope", KeyCode::None},
                 {"", KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(keyCodeFromName(c.name), c.key) << c.name;
    EXPECT_EQ(kBackKey, KeyCode::Escape);
    EXPECT_EQ(keyCodeName(KeyCode::LeftShift), "leftshift");
}

}  // namespace
