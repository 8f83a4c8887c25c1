// The damage vignette: a drop in the watched health flashes the rim by its size; the rim
// fades in real time; a missing field is one log line and a clear screen.
#include "UiTestSupport.h"

#include "platform/scene/Time.h"
#include "platform/ui/DamageVignette.h"
#include "platform/ui/Image.h"

namespace uitest {
namespace {

class HealthProbe : public Component {
    GHOSTLINE_COMPONENT(HealthProbe, Component)
public:
    float hp = 100;
};
GHOSTLINE_REFLECT(HealthProbe, t) { t.field("hp", &HealthProbe::hp); }

const char* kScene = R"({"objects": [
    {"name": "Agent", "components": [{"type": "HealthProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Rim", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#FF000000"}},
            {"type": "DamageVignette", "fields": {"target": "Agent", "component": "HealthProbe", "field": "%s",
                                                 "fullDrop": 20, "fadeSeconds": 0.5, "maxAlpha": 0.8}}]}]}]})";

std::string scene(const char* field) {
    char buf[1024];
    std::snprintf(buf, sizeof(buf), kScene, field);
    return buf;
}

TEST_F(UiTest, ADropInHealthFlashesTheRimAndItFades) {
    load(scene("hp"));
    frames(2);
    auto& rim = *at("Canvas/Rim").getComponent<Image>();
    auto& hp = at("Agent").getComponent<HealthProbe>()->hp;
    EXPECT_FLOAT_EQ(rim.color.a, 0) << "clear at full health";
    hp -= 10;
    frames(1);
    EXPECT_NEAR(rim.color.a, 0.5f * 0.8f, 0.8f / 30 + 1e-4f) << "half the full drop, half strength";
    EXPECT_FLOAT_EQ(rim.color.r, 1) << "the picture's own colour stays";
    hp -= 40;
    frames(1);
    EXPECT_NEAR(rim.color.a, 0.8f, 0.8f / 30 + 1e-4f) << "a big hit: full strength, no more";
    hp += 30;  // healing shows nothing
    // Fades in real time, also while the game is paused.
    Time::setTimeScale(0);
    frames(15);
    EXPECT_NEAR(rim.color.a, 0.4f, 0.03f);
    frames(16);
    EXPECT_FLOAT_EQ(rim.color.a, 0);
    Time::setTimeScale(1);
}

TEST_F(UiTest, AVignetteWithNothingToWatchSaysSoOnceAndStaysClear) {
    load(scene("stamina"));
    frames(3);
    EXPECT_TRUE(e.log().contains("Rim: DamageVignette finds no float HealthProbe.stamina on Agent"));
    size_t said = 0;
    for (const auto& l : e.log().lines()) said += l.text.find("DamageVignette") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_FLOAT_EQ(at("Canvas/Rim").getComponent<Image>()->color.a, 0);
    // Flash still works by hand.
    at("Canvas/Rim").getComponent<DamageVignette>()->Flash(1);
    EXPECT_FLOAT_EQ(at("Canvas/Rim").getComponent<Image>()->color.a, 0.8f);
}

}  // namespace
}  // namespace uitest
