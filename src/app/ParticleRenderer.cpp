#include "app/ParticleRenderer.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace app {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uPixelScale;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    // Projected size: world size x (pixels per unit at depth 1) / depth; w is 1 for
    // orthographic cameras, so this covers both projections.
    gl_PointSize = clamp(aSize * uPixelScale / max(gl_Position.w, 0.001), 1.0, 256.0);
    vColor = aColor;
}
)";

const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 d = gl_PointCoord * 2.0 - 1.0;
    float a = 1.0 - smoothstep(0.5, 1.0, dot(d, d));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleRenderer::create(std::string& error) {
    if (!shader_.build("particles", kVertex, kFragment, error)) return false;
    uViewProj_ = shader_.uniform("uViewProj");
    uPixelScale_ = shader_.uniform("uPixelScale");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    vbo_.create();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, size)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    vertices_.reserve(1024);
    return true;
}

void ParticleRenderer::draw(const std::vector<engine::ParticleSystem*>& systems, int32_t cullingMask,
                            const float* viewProj, float pixelScale) {
    vertices_.clear();
    for (const engine::ParticleSystem* s : systems) {
        if (!s->isActiveAndEnabled() || !((cullingMask >> s->gameObject().layer()) & 1)) continue;
        for (const engine::Particle& p : s->particles()) {
            float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
            if (life <= 0) continue;
            vertices_.push_back({{p.position.x, p.position.y, p.position.z},
                                 p.size,
                                 {p.color.r, p.color.g, p.color.b, p.color.a * life}});
        }
    }
    lastCount_ = static_cast<uint32_t>(vertices_.size());
    if (vertices_.empty()) return;
    shader_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj);
    glUniform1f(uPixelScale_, pixelScale);
    glBindVertexArray(vao_);
    vbo_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices_.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace app
