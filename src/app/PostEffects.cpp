/*
 * Draws a source texture over the whole viewport through one of two fragment shaders: a tinted
 * copy or a night vision look. create() builds both programs and must succeed before apply() is
 * used. For each pass, apply() lets effectOf() choose the program from the material's shader name,
 * fills in the uniforms and draws one triangle into whatever framebuffer is bound. The choice is
 * cached per material in resolved_ until the material's version changes.
 */
#include "app/PostEffects.h"

#include "platform/render/Material.h"
#include "platform/render/PostProcessPass.h"

#include "app/Gl.h"

namespace app {

namespace {

// One triangle that covers the viewport, from gl_VertexID alone (no vertex buffer).
const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kTint = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uImage, vUv).rgb * uTint.rgb, 1.0);
}
)";

// Brightness is reduced to one value, amplified, given grain, and coloured green. The distance for
// the dark rim is scaled by the aspect ratio so that the rim stays round: at 1920 x 1080 a corner
// lies about 1.02 from the centre, past 0.9, so a uVignette of 0.8 leaves 0.2 of the light there.
const char* kNightVision = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform vec2 uSize;
uniform float uTime;
uniform float uGain;
uniform float uNoise;
uniform float uVignette;
out vec4 fragColor;
float grain(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
void main() {
    vec3 c = texture(uImage, vUv).rgb;
    float lum = dot(c, vec3(0.299, 0.587, 0.114)) * uGain;
    // New grain every 1/24 s, like a tube's flicker, independent of the frame rate.
    float frame = floor(uTime * 24.0);
    float n = grain(floor(vUv * uSize) + vec2(frame * 37.0, frame * 17.0)) - 0.5;
    float v = clamp(lum + n * uNoise, 0.0, 1.0);
    vec2 d = (vUv - 0.5) * vec2(uSize.x / uSize.y, 1.0);
    float rim = 1.0 - uVignette * smoothstep(0.3, 0.9, length(d));
    fragColor = vec4(vec3(0.12, 1.0, 0.25) * uTint.rgb * v * rim, 1.0);
}
)";

// A value set on the pass wins over the material's, and the fallback serves when there is no
// material or it lacks the name.
float parameter(const engine::PostProcessPass& pass, const engine::Material* m, std::string_view name,
                float fallback) {
    for (const auto& p : pass.parameters)
        if (p.name == name) return p.value;
    return m ? m->getFloat(name, fallback) : fallback;
}

}  // namespace

PostEffects::~PostEffects() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The tint shader declares only uImage and uTint; apply() sets the other uniforms for night vision
// alone.
bool PostEffects::build(Program& p, const char* label, const char* fragment, std::string& error) {
    if (!p.shader.build(label, kVertex, fragment, error)) return false;
    p.uImage = p.shader.uniform("uImage");
    p.uTint = p.shader.uniform("uTint");
    p.uSize = p.shader.uniform("uSize");
    p.uTime = p.shader.uniform("uTime");
    p.uGain = p.shader.uniform("uGain");
    p.uNoise = p.shader.uniform("uNoise");
    p.uVignette = p.shader.uniform("uVignette");
    return true;
}

bool PostEffects::create(std::string& error) {
    if (!build(tint_, "post pass", kTint, error) || !build(nightVision_, "night vision", kNightVision, error))
        return false;
    // The vertex array stays empty, but a core profile context refuses to draw without one bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

// No material means a plain tint. An unknown shader name also falls back to it, and because the
// result is cached the report comes once per material version, not on every frame.
PostEffects::Effect PostEffects::effectOf(const engine::Material* m) {
    if (!m) return Effect::Tint;
    auto it = resolved_.find(m);
    if (it != resolved_.end() && it->second.version == m->version()) return it->second.effect;
    Effect e = Effect::Tint;
    if (m->shader() == "nightvision") {
        e = Effect::NightVision;
    } else if (m->shader() != "unlit" && report_) {
        report_("post pass material " + m->name() + ": no shader '" + m->shader() + "', drawn as a plain copy");
    }
    resolved_[m] = {m->version(), e};
    return e;
}

void PostEffects::apply(const engine::PostProcessPass& pass, uint32_t sourceTexture, int width, int height,
                        float seconds) {
    const engine::Material* m = pass.material.get();
    Effect effect = effectOf(m);
    Program& p = effect == Effect::NightVision ? nightVision_ : tint_;
    engine::Color tint = m ? m->color() : engine::Color{};
    p.shader.use();
    // Sampler value 0 stands for texture unit 0, the unit the source is bound to below.
    glUniform1i(p.uImage, 0);
    glUniform4f(p.uTint, tint.r, tint.g, tint.b, tint.a);
    if (effect == Effect::NightVision) {
        glUniform2f(p.uSize, static_cast<float>(width), static_cast<float>(height));
        glUniform1f(p.uTime, seconds);
        glUniform1f(p.uGain, parameter(pass, m, "brightness", 2.2f));
        glUniform1f(p.uNoise, parameter(pass, m, "noise", 0.12f));
        glUniform1f(p.uVignette, parameter(pass, m, "vignette", 0.8f));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    // These three states are left off on return, so drawing that needs them must enable them
    // again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3); the part inside the
    // viewport has vUv from 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace app
