#include "app/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessPass.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Inverse transpose keeps normals right under non-uniform scale (long walls).
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vec2 uv = aUv * aUvTransform.xy + aUvTransform.zw;
    // Pictures are stored top row first; mesh v runs up.
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = aColor;
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uLit;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 light = mix(vec3(1.0), ambient + uLightColor * diffuse, uLit);
    fragColor = vec4(base.rgb * light, base.a);
}
)";

/// The six planes of a view-projection matrix (inside: dot(plane.xyz, p) + plane.w >= 0).
void frustumPlanes(const engine::Mat4& m, engine::Vec4 planes[6]) {
    engine::Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    engine::Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    engine::Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    engine::Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
}

bool boxVisible(const engine::Vec4 planes[6], const engine::Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const engine::Vec4& p = planes[i];
        float r = b.extents.x * std::abs(p.x) + b.extents.y * std::abs(p.y) + b.extents.z * std::abs(p.z);
        if (glm::dot(engine::Vec3(p), b.center) + p.w < -r) return false;
    }
    return true;
}

PrimitiveShape shapeOf(engine::PrimitiveType t) { return static_cast<PrimitiveShape>(static_cast<uint8_t>(t)); }

}  // namespace

bool SceneRenderer::create(std::string& error) {
    if (!meshShader_.build("mesh", kVertex, kFragment, error)) return false;
    uViewProj_ = meshShader_.uniform("uViewProj");
    uTexture_ = meshShader_.uniform("uTexture");
    uLightDir_ = meshShader_.uniform("uLightDir");
    uLightColor_ = meshShader_.uniform("uLightColor");
    uSky_ = meshShader_.uniform("uSky");
    uGround_ = meshShader_.uniform("uGround");
    uLit_ = meshShader_.uniform("uLit");
    if (!particles_.create(error) || !post_.create(error)) return false;
    meshes_.create();
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.createRgba(1, 1, white, TextureFilter::Nearest);
    gathered_.reserve(1024);
    sorted_.reserve(1024);
    items_.reserve(1024);
    return true;
}

void SceneRenderer::setReporter(std::function<void(const std::string&)> r) {
    report_ = r;
    post_.setReporter(std::move(r));
}

const SceneRenderer::ResolvedMaterial& SceneRenderer::resolve(const engine::Material* m) {
    static const ResolvedMaterial kPlain{0, true};
    if (!m) return kPlain;
    ResolvedMaterial& r = materials_[m];
    if (r.version != m->version()) {
        r.version = m->version();
        r.lit = m->shader() != "unlit";
    }
    return r;
}

void SceneRenderer::render(engine::RenderWorld& world, int width, int height, float seconds) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (engine::Camera* camera : world.cameras()) drawCamera(*camera, world, seconds);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void SceneRenderer::drawCamera(engine::Camera& camera, engine::RenderWorld& world, float seconds) {
    ++stats_.cameras;
    engine::Rect px = camera.pixelRect();
    const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
    const int w = static_cast<int>(std::lround(px.width)), h = static_cast<int>(std::lround(px.height));
    if (w <= 0 || h <= 0) return;
    engine::PostProcessPass::passesOf(camera, passes_);
    const bool offscreen = !passes_.empty() && targets_[0].ensure(w, h);
    if (offscreen) {
        targets_[0].bind();
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    engine::Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const engine::Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    drawMeshes(camera, world, viewProj);
    const float pixelScale = 0.5f * static_cast<float>(h) * camera.projectionMatrix()[1][1];
    glEnable(GL_DEPTH_TEST);
    particles_.draw(world.particleSystems(), camera.cullingMask, glm::value_ptr(viewProj), pixelScale);
    stats_.particles += particles_.lastCount();
    if (particles_.lastCount()) ++stats_.drawCalls;

    if (!offscreen) return;
    // Each pass reads the previous image; the last one writes into the camera's viewport.
    int source = 0;
    for (size_t i = 0; i < passes_.size(); ++i) {
        const bool last = i + 1 == passes_.size();
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
        } else {
            if (!targets_[1 - source].ensure(w, h)) break;
            targets_[1 - source].bind();
        }
        post_.apply(*passes_[i], targets_[source].colorTexture(), w, h, seconds);
        ++stats_.drawCalls;
        source = 1 - source;
    }
}

void SceneRenderer::drawMeshes(engine::Camera& camera, engine::RenderWorld& world, const engine::Mat4& viewProj) {
    engine::Vec4 planes[6];
    frustumPlanes(viewProj, planes);
    const engine::Vec3 eye = camera.transform().position();
    gathered_.clear();
    items_.clear();
    for (engine::Renderer* r : world.renderers()) {
        // Only mesh renderers draw in the world; other renderer kinds have no mesh here.
        if (&r->type() != &engine::MeshRenderer::staticType()) continue;
        const auto* mr = static_cast<const engine::MeshRenderer*>(r);
        if (!((camera.cullingMask >> mr->gameObject().layer()) & 1)) continue;
        engine::Bounds b = mr->bounds();
        if (!boxVisible(planes, b)) {
            ++stats_.culled;
            continue;
        }
        const engine::Material* m = mr->material();
        const ResolvedMaterial& rm = resolve(m);
        engine::Color c = m ? m->color() : engine::Color{};
        engine::Vec2 scale = m ? m->mainTextureScale() : engine::Vec2(1);
        engine::Vec2 offset = m ? m->mainTextureOffset() : engine::Vec2(0);
        uint32_t texture = textures_.get(m ? m->mainTexture() : nullptr, white_.id());
        MeshInstance inst;
        engine::Mat4 model = mr->transform().localToWorldMatrix();
        std::memcpy(inst.model, glm::value_ptr(model), sizeof(inst.model));
        inst.color[0] = c.r;
        inst.color[1] = c.g;
        inst.color[2] = c.b;
        inst.color[3] = c.a;
        inst.uvTransform[0] = scale.x;
        inst.uvTransform[1] = scale.y;
        inst.uvTransform[2] = offset.x;
        inst.uvTransform[3] = offset.y;
        const bool transparent = c.a < 0.999f;
        const PrimitiveShape shape = shapeOf(mr->mesh);
        uint64_t key;
        if (transparent) {
            // Far to near: larger distance sorts first.
            float d = glm::length(b.center - eye);
            uint32_t bits;
            std::memcpy(&bits, &d, sizeof(bits));  // positive floats order like their bits
            key = (uint64_t{1} << 63) | (uint64_t{~bits} << 8);
        } else {
            key = (uint64_t{rm.lit} << 40) | (uint64_t{texture} << 8) | static_cast<uint64_t>(shape);
        }
        items_.push_back({key, static_cast<uint32_t>(gathered_.size()), texture, shape, rm.lit, transparent});
        gathered_.push_back(inst);
    }
    stats_.instances += static_cast<uint32_t>(items_.size());
    if (items_.empty()) return;
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    sorted_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) sorted_[i] = gathered_[items_[i].instance];
    meshes_.uploadInstances(sorted_.data(), static_cast<uint32_t>(sorted_.size()));

    meshShader_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(uTexture_, 0);
    glUniform3fv(uLightDir_, 1, glm::value_ptr(light_.direction));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(light_.color));
    glUniform3fv(uSky_, 1, glm::value_ptr(light_.skyAmbient));
    glUniform3fv(uGround_, 1, glm::value_ptr(light_.groundAmbient));
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind clockwise on screen: the world and camera space are left-handed.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    bool blending = false;
    for (size_t begin = 0; begin < items_.size();) {
        const DrawItem& first = items_[begin];
        size_t end = begin + 1;
        while (end < items_.size() && items_[end].shape == first.shape && items_[end].texture == first.texture &&
               items_[end].lit == first.lit && items_[end].transparent == first.transparent)
            ++end;
        if (first.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        glUniform1f(uLit_, first.lit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, first.texture);
        meshes_.drawInstanced(first.shape, static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace app
