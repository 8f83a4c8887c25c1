/*
 * Chooses the lights for a view and then for single objects. gather() takes the first enabled
 * directional light as the sun, keeps the nearest other lights whose spheres touch the view, and
 * packs them into rows of four floats. pick() then ranks those packed lights for one box and
 * returns their row indices, so it needs a gather() first, and its indices hold only until the
 * next one.
 */
#include "app/LightSet.h"

#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace app {

float srgbToLinear(float c) {
    // The sRGB curve: a short straight piece near black, then a power. 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

engine::Vec3 srgbToLinear(engine::Color c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

namespace {

// The planes' normals point inwards and need not have unit length: scaling r by the length does
// the normalising. With a normal of length 2 and r = 3, a sphere is rejected below -6.
bool sphereVisible(const engine::Vec4 planes[6], engine::Vec3 c, float r) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(engine::Vec3(planes[i]), c) + planes[i].w < -r * glm::length(engine::Vec3(planes[i])))
            return false;
    return true;
}

// Zero inside the box. With extents of 1 round the origin, the point (4, 0, 5) is (3, 0, 4)
// outside, so 5 away.
float distanceToBox(const engine::Bounds& b, engine::Vec3 p) {
    engine::Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, engine::Vec3(0));
    return glm::length(d);
}

}  // namespace

void LightSet::gather(const std::vector<engine::Light*>& all, const engine::Vec4 planes[6], engine::Vec3 eye) {
    sun_ = {};
    count_ = 0;
    shadowed_ = 0;
    // Only an empty list gets this sun; a list whose lights are all switched off does not.
    if (all.empty()) {
        // The look of a scene without lights: a warm sun from above, front left.
        sun_.present = true;
        sun_.direction = glm::normalize(engine::Vec3(0.35f, -0.8f, 0.45f));
        sun_.color = {1.0f, 0.92f, 0.78f};
        return;
    }
    // Candidates in the view, kept sorted nearest first in the fixed array (insertion).
    float distance[kViewLights];
    const engine::Light* chosen[kViewLights];
    for (const engine::Light* l : all) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->lightType == engine::LightType::Directional) {
            if (!sun_.present) {
                sun_.present = true;
                sun_.shadows = l->shadows;
                sun_.direction = l->direction();
                sun_.color = srgbToLinear(l->color) * l->intensity;
            }
            continue;
        }
        if (l->intensity <= 0) continue;
        const engine::Vec3 p = l->transform().position();
        if (!sphereVisible(planes, p, l->range)) continue;
        // Distance to the edge of the light's reach, so all lights that reach the eye tie at 0,
        // and the earlier in the list wins.
        const float d = std::max(glm::length(p - eye) - l->range, 0.0f);
        if (count_ == kViewLights && d >= distance[count_ - 1]) continue;
        // When the array is full the farthest entry is overwritten: 2, 5, 9 with a new 4 becomes
        // 2, 4, 5.
        int at = std::min(count_, kViewLights - 1);
        if (count_ < kViewLights) ++count_;
        while (at > 0 && distance[at - 1] > d) {
            distance[at] = distance[at - 1];
            chosen[at] = chosen[at - 1];
            --at;
        }
        distance[at] = d;
        chosen[at] = l;
    }
    for (int i = 0; i < count_; ++i) {
        const engine::Light& l = *chosen[i];
        const engine::Vec3 p = l.transform().position();
        const engine::Vec3 c = srgbToLinear(l.color) * l.intensity;
        const engine::Vec3 dir = l.direction();
        auto set = [](float (&row)[4], float x, float y, float z, float w) {
            row[0] = x;
            row[1] = y;
            row[2] = z;
            row[3] = w;
        };
        set(packed_.position[i], p.x, p.y, p.z, l.range);
        set(packed_.color[i], c.x, c.y, c.z, -1);
        set(packed_.direction[i], dir.x, dir.y, dir.z, -2);
        set(packed_.cone[i], 0, 0, 0, 0);
        strength_[i] = l.intensity * std::max({l.color.r, l.color.g, l.color.b});
        if (l.lightType == engine::LightType::Spot) {
            const float half = 0.5f * l.spotAngle * engine::math::kDeg2Rad;
            const float outer = std::cos(half);
            // The soft edge: full light inside 80 % of the half angle.
            const float inner = std::cos(half * 0.8f);
            // Replaces the -2 set above, a value below any cosine, with the cone's real edge.
            packed_.direction[i][3] = outer;
            // A 60 degree spot has cosines 0.866 and 0.914, giving about 21. The floor prevents a
            // division by zero for a cone without width.
            packed_.cone[i][0] = 1.0f / std::max(inner - outer, 1e-4f);
            // The loop runs nearest first, so the nearest shadowed spots get the slots; later ones
            // still shine but keep -1.
            if (l.shadows && shadowed_ < kShadowedSpots) {
                packed_.color[i][3] = static_cast<float>(shadowed_);
                shadowedSpots_[shadowed_++] = {&l, i};
            }
        }
    }
}

void LightSet::pick(const engine::Bounds& box, float out[kObjectLights]) const {
    float score[kObjectLights];
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        const float* row = packed_.position[i];
        const engine::Vec3 p(row[0], row[1], row[2]);
        const float range = row[3];
        const float d = distanceToBox(box, p);
        // d is never negative, so a range of 0 leaves here before the division.
        if (d >= range) continue;
        const float x = d / range;
        // The shader's own fall-off, so the ranking matches what shows.
        const float window = 1 - x * x * x * x;
        // Halfway out, x = 0.5: the window is 0.9375, and the strength is scaled by 0.879 / 2,
        // about 0.44.
        const float s = strength_[i] * window * window / (1 + 4 * x * x);
        if (n == kObjectLights && s <= score[n - 1]) continue;
        int at = std::min(n, kObjectLights - 1);
        if (n < kObjectLights) ++n;
        while (at > 0 && score[at - 1] < s) {
            score[at] = score[at - 1];
            out[at] = out[at - 1];
            --at;
        }
        score[at] = s;
        out[at] = static_cast<float>(i);
    }
    // -1 marks an unused slot.
    for (int i = n; i < kObjectLights; ++i) out[i] = -1;
    // The shader looks up a spot's shadow for the first slot only: the strongest shadowed
    // spot of the object goes there.
    for (int i = 1; i < n; ++i)
        if (packed_.color[static_cast<int>(out[i])][3] >= 0 && packed_.color[static_cast<int>(out[0])][3] < 0) {
            // Slots run by falling score, so the first match is the strongest. After the swap the
            // order is no longer strictly by score.
            std::swap(out[0], out[i]);
            break;
        }
}

}  // namespace app
