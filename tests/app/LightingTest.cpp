// The CPU side of lighting: which lights a view and an object get, and the shadow maps'
// projections (stable texel grid, tiles of the atlas).
#include "app/Frustum.h"
#include "app/LightSet.h"
#include "app/ShadowFrustum.h"

#include "platform/render/Light.h"
#include "platform/scene/Engine.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

using engine::Vec3;

class Lighting : public ::testing::Test {
protected:
    engine::Engine e;
    std::vector<engine::Light*> lights;
    engine::Vec4 planes[6];

    void SetUp() override {
        // A camera at the origin looking along +z, 60 degrees, out to 200 units.
        engine::Mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f);
        frustumPlanes(proj, planes);
    }
    engine::Light* add(engine::LightType type, Vec3 at, float range, float intensity = 1, bool shadows = false) {
        engine::GameObject* g = e.createObject("L" + std::to_string(lights.size()));
        g->transform().setPosition(at);
        g->transform().setEulerAngles({90, 0, 0});
        auto* l = g->addComponent<engine::Light>();
        l->lightType = type;
        l->range = range;
        l->intensity = intensity;
        l->shadows = shadows;
        lights.push_back(l);
        return l;
    }
};

TEST_F(Lighting, AWorldWithoutLightsGetsTheDefaultSunAndOneWithLightsOnlyItsOwn) {
    LightSet set;
    set.gather(lights, planes, Vec3(0));
    EXPECT_TRUE(set.sun().present);
    EXPECT_FALSE(set.sun().shadows);
    EXPECT_LT(set.sun().direction.y, 0);

    add(engine::LightType::Point, {0, 2, 10}, 8);
    set.gather(lights, planes, Vec3(0));
    EXPECT_FALSE(set.sun().present) << "a lamp-lit room has no sun of its own";
    EXPECT_EQ(set.count(), 1);

    engine::Light* sun = add(engine::LightType::Directional, {0, 0, 0}, 1, 2, true);
    sun->color = {1, 0.5f, 0, 1};
    set.gather(lights, planes, Vec3(0));
    EXPECT_TRUE(set.sun().present);
    EXPECT_TRUE(set.sun().shadows);
    EXPECT_NEAR(set.sun().direction.y, -1, 1e-5f);
    EXPECT_NEAR(set.sun().color.x, 2, 1e-5f);
    EXPECT_NEAR(set.sun().color.y, 2 * srgbToLinear(0.5f), 1e-5f) << "colours are lit in linear light";
}

TEST_F(Lighting, TheViewKeepsTheNearestLightsThatReachIt) {
    // Twenty lamps along the view, one behind the camera and one switched off.
    for (int i = 0; i < 20; ++i) add(engine::LightType::Point, {0, 2, 5.0f + 4.0f * static_cast<float>(i)}, 3);
    add(engine::LightType::Point, {0, 0, -30}, 5);
    add(engine::LightType::Point, {0, 0, 6}, 5)->setEnabled(false);
    LightSet set;
    set.gather(lights, planes, Vec3(0));
    ASSERT_EQ(set.count(), LightSet::kViewLights);
    for (int i = 0; i < set.count(); ++i)
        EXPECT_FLOAT_EQ(set.packed().position[i][2], 5.0f + 4.0f * static_cast<float>(i)) << "nearest first, row " << i;
}

TEST_F(Lighting, AnObjectGetsTheStrongestLightsThatReachItAndNoMore) {
    // Around a crate at (0, 0, 20): six lamps at different distances and strengths, one
    // out of reach, one a spot with shadows.
    add(engine::LightType::Point, {0, 0, 22}, 10, 1);        // 0: near
    add(engine::LightType::Point, {0, 0, 27}, 10, 1);        // 1: farther
    add(engine::LightType::Point, {0, 0, 27}, 10, 5);        // 2: as far, five times as bright
    add(engine::LightType::Point, {6, 0, 20}, 10, 0.5f);     // 3: weak
    add(engine::LightType::Point, {-8, 0, 20}, 10, 0.5f);    // 4: weak and farther
    add(engine::LightType::Point, {0, 0, 40}, 10, 10);       // 5: out of reach
    add(engine::LightType::Spot, {0, 5, 20}, 10, 1, true);   // 6
    LightSet set;
    set.gather(lights, planes, Vec3(0));
    ASSERT_EQ(set.count(), 7);
    float picked[LightSet::kObjectLights];
    set.pick({{0, 0, 20}, {0.5f, 0.5f, 0.5f}}, picked);
    // Rows are nearest-to-camera first; map each pick back to its lamp by position.
    std::vector<Vec3> got;
    for (float p : picked) {
        ASSERT_GE(p, 0);
        const float* row = set.packed().position[static_cast<int>(p)];
        got.push_back({row[0], row[1], row[2]});
    }
    // Strongest first (five times as bright outshines the nearer lamp), except that the
    // spot with a shadow map takes the first slot, the one the shader shadows.
    const Vec3 want[] = {{0, 5, 20}, {0, 0, 22}, {0, 0, 27}, {0, 0, 27}};
    for (int i = 0; i < LightSet::kObjectLights; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], want[i]) << "slot " << i;
    for (const Vec3& g : got) {
        EXPECT_NE(g, Vec3(6, 0, 20)) << "the two weakest lamps in reach are left out";
        EXPECT_NE(g, Vec3(-8, 0, 20));
    }
    // The spot with shadows has shadow tile 0.
    ASSERT_EQ(set.shadowedSpotCount(), 1);
    EXPECT_EQ(set.shadowedSpot(0).light, lights[6]);
    EXPECT_FLOAT_EQ(set.packed().color[set.shadowedSpot(0).index][3], 0);

    float none[LightSet::kObjectLights];
    set.pick({{100, 0, 20}, {0.5f, 0.5f, 0.5f}}, none);
    for (float p : none) EXPECT_EQ(p, -1);
}

TEST(ShadowFrustum, TheSunMapKeepsItsTexelGridAndScaleWhereverTheCameraGoes) {
    const engine::Mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f);
    const Vec3 sun = glm::normalize(Vec3(0.4f, -0.8f, 0.3f));
    const Vec3 point(3.3f, 0.1f, 7.7f);
    float texel0 = 0;
    double fraction0x = -1, fraction0y = -1;
    // The camera walks and turns in small, uneven steps.
    for (int step = 0; step < 40; ++step) {
        const float t = static_cast<float>(step);
        const Vec3 eye(0.137f * t, 1.7f, -0.291f * t);
        const engine::Mat4 view = glm::lookAtLH(eye, eye + Vec3(std::sin(0.05f * t), -0.2f, std::cos(0.05f * t)),
                                                Vec3(0, 1, 0));
        float texel = 0;
        const engine::Mat4 m = ShadowFrustum::directional(proj, view, 0.3f, 500, 45, sun, 2048, texel);
        const engine::Vec4 clip = m * engine::Vec4(point, 1);
        // Texel coordinates of a fixed world point: the whole part may move, the fraction not.
        const double tx = (clip.x * 0.5 + 0.5) * 2048, ty = (clip.y * 0.5 + 0.5) * 2048;
        const double fx = tx - std::floor(tx), fy = ty - std::floor(ty);
        if (step == 0) {
            texel0 = texel;
            fraction0x = fx;
            fraction0y = fy;
            EXPECT_GT(texel, 0.01f);
            EXPECT_LT(texel, 0.1f) << "45 units of view on 2048 texels";
            continue;
        }
        EXPECT_FLOAT_EQ(texel, texel0) << "step " << step;
        EXPECT_NEAR(std::fmod(fx - fraction0x + 1.5, 1.0) - 0.5, 0, 0.02) << "step " << step;
        EXPECT_NEAR(std::fmod(fy - fraction0y + 1.5, 1.0) - 0.5, 0, 0.02) << "step " << step;
        // The point near the camera's feet stays inside the map.
        if (glm::length(point - eye) < 20) {
            EXPECT_LT(std::abs(clip.x), 1);
            EXPECT_LT(std::abs(clip.y), 1);
        }
    }
}

TEST(ShadowFrustum, SpotMapsSeeTheirConeAndTilesSplitTheAtlas) {
    const engine::Mat4 m = ShadowFrustum::spot({0, 5, 0}, {0, -1, 0}, 60, 10);
    engine::Vec4 below = m * engine::Vec4(0, 0, 0, 1);
    EXPECT_NEAR(below.x / below.w, 0, 1e-5f);
    EXPECT_NEAR(below.y / below.w, 0, 1e-5f);
    EXPECT_LT(std::abs(below.z / below.w), 1);
    engine::Vec4 edge = m * engine::Vec4(5 * std::tan(glm::radians(30.0f)), 0, 0, 1);
    EXPECT_NEAR(std::abs(edge.x / edge.w) + std::abs(edge.y / edge.w), 1, 1e-3f) << "the cone's rim is the map's edge";
    engine::Vec4 beyond = m * engine::Vec4(0, -6, 0, 1);
    EXPECT_GT(beyond.z / beyond.w, 1) << "past the range";

    for (int tile = 0; tile < 4; ++tile) {
        const engine::Mat4 t = ShadowFrustum::toTexture(tile, 2);
        engine::Vec4 lo = t * engine::Vec4(-1, -1, -1, 1), hi = t * engine::Vec4(1, 1, 1, 1);
        EXPECT_FLOAT_EQ(lo.x, 0.5f * static_cast<float>(tile % 2)) << tile;
        EXPECT_FLOAT_EQ(lo.y, 0.5f * static_cast<float>(tile / 2)) << tile;
        EXPECT_FLOAT_EQ(hi.x - lo.x, 0.5f);
        EXPECT_FLOAT_EQ(lo.z, 0);
        EXPECT_FLOAT_EQ(hi.z, 1);
    }
}

}  // namespace
}  // namespace app
