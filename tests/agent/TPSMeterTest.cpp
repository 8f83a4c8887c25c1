// The visibility meter: the shown percentage truncated, the background's colour at and
// around 0.6, rise and fall rates, a full meter failing the mission once and dropping to
// 0 in that frame, the pause, a won level; and the voice cue's 1.5 s re-arm.
#include "AgentTestSupport.h"

#include "core/GameConstants.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace agenttest {
namespace {

using game::GameConstants;

class MeterTest : public AgentTest {
protected:
    void SetUp() override { load(); }
    Image& bar() { return *at("UI/Meter").getComponent<Image>(); }
    std::string text() { return at("UI/MeterText").getComponent<Text>()->text; }
    bool red() { return at("UI/MeterBg").getComponent<Image>()->sprite == tps->redBgBar_Sprite; }
};

TEST_F(MeterTest, ShowsTheTruncatedPercentageAndTurnsRedAboveSixTenths) {
    struct Case {
        float fill;
        const char* shown;
        bool red;
    } cases[] = {{0, "0", false}, {0.599f, "59", false}, {0.6f, "60", false}, {0.601f, "60", true},
                 {0.999f, "99", true}};
    Time::setTimeScale(0);  // the frame adds nothing: the step shows the fill as set
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        bar().setFillAmount(c.fill);
        frames(1);
        EXPECT_EQ(text(), c.shown);
        EXPECT_EQ(red(), c.red);
        EXPECT_FLOAT_EQ(bar().fillAmount(), c.fill) << "frozen under pause";
    }
}

TEST_F(MeterTest, FirstFrameShowsTheSceneNumber) {
    e.unloadScene();
    load(R"(, {"name": "Meter2", "components": [{"type": "Text"}]},
              {"name": "Agent2", "components": [{"type": "TPS", "fields": {"visibilityText": "Meter2",
                 "visibiltyPercentage": 12.5}}]})");
    EXPECT_EQ(at("Meter2").getComponent<Text>()->text, "12.5");
}

TEST_F(MeterTest, RisesWhileExposedAndFallsOutside) {
    GameConstants::visiable = true;
    seconds(2);
    EXPECT_NEAR(bar().fillAmount(), 0.3f, 0.005f);
    GameConstants::visiable = false;
    seconds(1);
    EXPECT_NEAR(bar().fillAmount(), 0.1f, 0.005f);
    seconds(1);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0);
}

TEST_F(MeterTest, AFullMeterFailsTheMissionOnceAndEmptiesInThatFrame) {
    GameConstants::visiable = true;
    bar().setFillAmount(0.999f);
    frames(1);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0);
    EXPECT_EQ(text(), "100") << "the frame shows the full meter before it empties";
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_TRUE(GameConstants::isPlayerVisible);
    EXPECT_FALSE(GameConstants::visiable);
    EXPECT_EQ(e.log().count("yes alrm"), 1u) << "the mission-end controller heard of it";
    // Still standing in the light: the zone sets the exposure flag again every step, but
    // the mission is over and the meter stays down.
    for (int i = 0; i < 8 * 60; ++i) {
        tps->OnTriggerStay(volume("visibilty"));
        frames(1);
    }
    EXPECT_EQ(e.log().count("yes alrm"), 1u) << "no second report";
    EXPECT_FLOAT_EQ(bar().fillAmount(), 0);
}

TEST_F(MeterTest, EmptiesInsteadOfRisingOnceTheLevelIsWon) {
    bar().setFillAmount(0.5f);
    GameConstants::isLevelComplete = true;
    tps->OnTriggerEnter(volume("visibilty"));
    for (int i = 0; i < 60; ++i) {
        tps->OnTriggerStay(volume("visibilty"));  // every physics step inside the zone
        frames(1);
    }
    EXPECT_LT(bar().fillAmount(), 0.5f - 0.19f);
}

TEST_F(MeterTest, TheVoiceCuePlaysAtMostOncePerOneAndAHalfSeconds) {
    auto enter = [&] {
        tps->OnTriggerEnter(volume("visibilty"));
        tps->OnTriggerExit(volume("visibilty"));
    };
    enter();
    seconds(1);
    enter();
    EXPECT_EQ(played("Alarm"), 1u);
    seconds(0.6);
    enter();
    EXPECT_EQ(played("Alarm"), 2u);
    // Away in first person while the cue waits to re-arm, and back: it re-arms all the same.
    seconds(0.5);
    at("Agent").SetActive(false);
    seconds(2);
    at("Agent").SetActive(true);
    EXPECT_FALSE(tps->invisibleSoundBool);
    seconds(1.6);
    EXPECT_TRUE(tps->invisibleSoundBool);
    enter();
    EXPECT_EQ(played("Alarm"), 3u);
    seconds(1);
    GameConstants::isGameOver = true;  // the mission ends while the cue waits to re-arm
    seconds(1);
    enter();
    EXPECT_EQ(played("Alarm"), 3u);
    EXPECT_FALSE(tps->invisibleSoundBool);
}

}  // namespace
}  // namespace agenttest
