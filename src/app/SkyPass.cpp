#include "app/SkyPass.h"

#include "platform/render/Environment.h"

#include "app/Gl.h"
#include <glm/gtc/type_ptr.hpp>

namespace app {

namespace {

// The view ray from the near to the far plane varies linearly over the screen, so it is
// found at the corners and interpolated, not unprojected at every pixel. The triangle lies
// on the far plane: with the depth test it only colours pixels the world left empty.
const char* kVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    // Blended in linear light; the horizon band is kept narrow below, broad above. One
    // power with the side's exponent (a software renderer would run both sides of a
    // choice between two), and sRGB as a gamma of 2 like the lit surfaces.
    bool up = dir.y >= 0.0;
    float t = pow(abs(dir.y), up ? 0.55 : 0.35);
    vec3 c = mix(uHorizon, up ? uTop : uGround, t);
    fragColor = vec4(sqrt(c), 1.0);
}
)";

/// The gradient's colours decoded as the shader encodes them (a gamma of 2), so that its
/// zenith, horizon and nadir show exactly the colours the level gives.
engine::Vec3 gammaTwo(engine::Color c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }

}  // namespace

const char* SkyPass::fragmentSource() { return kFragment; }

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::create(std::string& error, GlslDialect dialect) {
    if (!shader_.build("sky", kVertex, kFragment, error, dialect)) return false;
    uInverse_ = shader_.uniform("uInverseViewProj");
    uTop_ = shader_.uniform("uTop");
    uHorizon_ = shader_.uniform("uHorizon");
    uGround_ = shader_.uniform("uGround");
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::draw(const engine::Environment& environment, const engine::Mat4& viewProj) {
    const engine::Mat4 inverse = glm::inverse(viewProj);
    shader_.use();
    glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(uTop_, 1, glm::value_ptr(gammaTwo(environment.skyTopColor)));
    glUniform3fv(uHorizon_, 1, glm::value_ptr(gammaTwo(environment.skyHorizonColor)));
    glUniform3fv(uGround_, 1, glm::value_ptr(gammaTwo(environment.skyGroundColor)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace app
