/*
 * Draws the live particles of the visible systems as GL points, with at most two draw calls. On
 * each draw() the particles are turned into one vertex array on the CPU, blended systems first and
 * additive ones from additiveFirst_ on, uploaded once, and drawn range by range with the blend
 * function of each. create() must have succeeded before draw() is called, as it sets up the
 * shader, the vertex array and the buffer that draw() uses.
 */
#include "app/ParticleRenderer.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

#include "app/Gl.h"

#include <cstddef>

namespace app {

namespace {

// For example, a size of 0.5 with uPixelScale 540 at w = 10 gives a point 27 pixels wide. The
// lower bound on w avoids a division by zero.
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

// The point's square is mapped to -1..1 and faded by squared distance from its centre: full
// strength up to 0.5 (a radius of about 0.71), nothing from 1.0 on, which cuts off the corners.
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
    // Each glVertexAttribPointer call records the buffer bound at that moment, so the buffer has
    // to exist before the attributes are described.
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
    // Blended systems first, then the additive ones (light on top of whatever is there).
    for (int pass = 0; pass < 2; ++pass) {
        // Everything pushed before this point is blended, everything after it additive.
        if (pass == 1) additiveFirst_ = static_cast<uint32_t>(vertices_.size());
        for (const engine::ParticleSystem* s : systems) {
            if (s->additive != (pass == 1)) continue;
            if (!s->isActiveAndEnabled() || !((cullingMask >> s->gameObject().layer()) & 1)) continue;
            for (const engine::Particle& p : s->particles()) {
                // t runs from 0 at birth to 1 at the end of life. A lifetime of 0 or less counts
                // as over, so it never divides and the particle is skipped.
                const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
                if (t >= 1) continue;
                engine::Color c = p.color;
                if (s->colorOverLifetime) {
                    const engine::Color& e = s->endColor;
                    c = {c.r + (e.r - c.r) * t, c.g + (e.g - c.g) * t, c.b + (e.b - c.b) * t, c.a + (e.a - c.a) * t};
                }
                // sizeOverLifetime is the factor reached at t = 1: with 0.5, a particle of size 2
                // measures 1.5 halfway through. Alpha is multiplied by 1 - t on top of any colour
                // change.
                const float size = p.size * (1 + (s->sizeOverLifetime - 1) * t);
                vertices_.push_back({{p.position.x, p.position.y, p.position.z}, size, {c.r, c.g, c.b, c.a * (1 - t)}});
            }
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
    // Without depth writes particles do not hide one another. Writing is switched on again below,
    // since a later depth clear would also obey this mask.
    glDepthMask(GL_FALSE);
    if (additiveFirst_ > 0) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(additiveFirst_));
    }
    if (additiveFirst_ < lastCount_) {
        // Adds the colour weighted by its alpha and leaves the target's own alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDrawArrays(GL_POINTS, static_cast<GLint>(additiveFirst_), static_cast<GLsizei>(lastCount_ - additiveFirst_));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace app
