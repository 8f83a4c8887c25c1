// Lights and environments: read from scene files with their checks, listed in the render
// world while they shine.
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The two root objects come back in the order of the text, so roots[0] is the lamp and roots[1]
// holds the environment. Everything is then read through RenderWorld, which ties the loader's
// field values to what the world lists.
TEST(Lights, LoadFromASceneFileAndShineWhileActive) {
    Engine e;
    std::vector<GameObject*> roots;
    std::string error;
    const char* text = R"({"objects": [
        {"name": "Lamp", "rotation": [90, 0, 0], "components": [{"type": "Light", "fields": {
            "lightType": "spot", "color": "#FFE0B0", "intensity": 2.5, "range": 12, "spotAngle": 70, "shadows": true}}]},
        {"name": "Air", "components": [{"type": "Environment", "fields": {"fogDensity": 0.02, "skyTopColor": "#102040"}}]}
    ]})";
    ASSERT_TRUE(SceneLoader::loadText(e, text, "lamps.json", roots, error)) << error;
    e.adoptRoots(roots);
    RenderWorld& w = e.subsystem<RenderWorld>();
    ASSERT_EQ(w.lights().size(), 1u);
    const Light& l = *w.lights()[0];
    EXPECT_EQ(l.lightType, LightType::Spot);
    EXPECT_FLOAT_EQ(l.intensity, 2.5f);
    EXPECT_FLOAT_EQ(l.range, 12);
    EXPECT_FLOAT_EQ(l.spotAngle, 70);
    EXPECT_TRUE(l.shadows);
    // Hex E0 is 224, so green must be 224 / 255, about 0.878: the colour is kept as written, with
    // no conversion to linear.
    EXPECT_NEAR(l.color.g, 0xE0 / 255.0f, 1e-4f);
    // Turned 90 degrees about x, the lamp shines straight down.
    EXPECT_NEAR(l.direction().y, -1, 1e-5f);
    ASSERT_NE(w.environment(), nullptr);
    EXPECT_FLOAT_EQ(w.environment()->fogDensity, 0.02f);

    // Each object is switched off by itself, to show that the world drops its light or environment
    // along with it, and that a light comes back on reactivation.
    roots[0]->SetActive(false);
    EXPECT_TRUE(w.lights().empty());
    roots[0]->SetActive(true);
    EXPECT_EQ(w.lights().size(), 1u);
    roots[1]->SetActive(false);
    EXPECT_EQ(w.environment(), nullptr);
}

// One component with one bad field per case, so the refusal can only come from that field.
TEST(Lights, BadValuesInASceneFileAreLoadErrors) {
    Engine e;
    struct Case {
        const char* component;
        const char* fields;
        const char* message;
    } cases[] = {
        {"Light", R"("range": 0)", "field range: must be above 0"},
        {"Light", R"("intensity": -1)", "field intensity: must be 0 or more"},
        {"Light", R"("spotAngle": 180)", "field spotAngle: must be above 0 and at most 179"},
        {"Light", R"("lightType": "laser")", "field lightType"},
        {"Environment", R"("fogDensity": -0.1)", "field fogDensity: must be 0 or more"},
        {"Environment", R"("exposure": 0)", "field exposure: must be above 0"},
    };
    // Roots and error are new for each case, so no earlier message can satisfy a later check. The
    // first case expects "l.json: object 'L', component Light, field range: must be above 0".
    for (const Case& c : cases) {
        std::vector<GameObject*> roots;
        std::string error;
        std::string text = std::string(R"({"objects": [{"name": "L", "components": [{"type": ")") + c.component +
                           R"(", "fields": {)" + c.fields + "}}]}]}";
        // The message is searched for, not compared whole, so the "laser" case can give just the
        // field's name.
        EXPECT_FALSE(SceneLoader::loadText(e, text, "l.json", roots, error)) << c.fields;
        EXPECT_NE(error.find(std::string("l.json: object 'L', component ") + c.component + ", " + c.message),
                  std::string::npos)
            << error;
    }
}

}  // namespace
