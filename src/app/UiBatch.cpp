/*
 * Collects 2D shapes as triangles in `vertices_` and sends them to GL in the order they were
 * queued. The shape calls go through use(), which flushes the queue when the texture changes, and
 * push(), which adds one corner. Colour and coverage travel in each vertex, so a new colour or
 * sampling mode does not split a batch. create() must succeed first; then a frame is begin(), the
 * shapes, and end(), which draws what is still queued.
 */
#include "app/UiBatch.h"

#include "app/Gl.h"

#include <algorithm>
#include <cstddef>

namespace app {

namespace {

// Pixels go to clip space with y flipped: on an 800 x 600 target the corner (0, 0) lands on (-1,
// 1) and (400, 300) on the centre.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vCoverage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vCoverage = aCoverage;
    vec2 ndc = aPos / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vCoverage;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    // Font atlases hold coverage (in every channel; read from red).
    vec4 texel = mix(t, vec4(1.0, 1.0, 1.0, t.r), vCoverage);
    fragColor = texel * vColor;
}
)";

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps the cast within a byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiBatch::~UiBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::create(std::string& error) {
    if (!shader_.build("UI", kVertex, kFragment, error)) return false;
    uScreen_ = shader_.uniform("uScreen");
    uTexture_ = shader_.uniform("uTexture");
    // Linear, as the glyph atlases: the two share one shader variant.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.createRgba(1, 1, white);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // The attribute pointers below record the buffer bound at that moment, so the vertex array
    // must be bound and the buffer made before them.
    vbo_.create();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, coverage)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    return true;
}

void UiBatch::begin(int width, int height) {
    // At least 1, since the vertex shader divides by the size.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    drawCalls_ = 0;
    vertices_.clear();
    texture_ = 0;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage instead of being weighted by itself, so a half-transparent shape
    // on an opaque target leaves it opaque: 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::use(uint32_t texture) {
    if (texture == 0) texture = white_.id();
    // Queued vertices belong to the old texture, so they must be drawn before `texture_` changes.
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
}

void UiBatch::push(float x, float y, float u, float v, const uint8_t rgba[4], float coverage) {
    vertices_.push_back({x, y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}, coverage});
}

void UiBatch::rect(const PixelRect& r, UiColor c) { image(r, {0, 0, 1, 1}, c, 0); }

void UiBatch::image(const PixelRect& r, const PixelRect& uv, UiColor c, uint32_t texture, UiSampling sampling) {
    // Leaves before use(), so an invisible shape does not split the batch.
    if (c.a <= 0) return;
    use(texture);
    const uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    const float cov = sampling == UiSampling::Coverage ? 1.0f : 0.0f;
    push(r.x0, r.y0, uv.x0, uv.y0, rgba, cov);
    push(r.x1, r.y0, uv.x1, uv.y0, rgba, cov);
    push(r.x1, r.y1, uv.x1, uv.y1, rgba, cov);
    push(r.x0, r.y0, uv.x0, uv.y0, rgba, cov);
    push(r.x1, r.y1, uv.x1, uv.y1, rgba, cov);
    push(r.x0, r.y1, uv.x0, uv.y1, rgba, cov);
}

void UiBatch::quad(const float xy[8], const float uv[8], UiColor c, uint32_t texture, UiSampling sampling) {
    // Splits the quad along the diagonal from corner 0 to corner 2, into the triangles 0-1-2 and
    // 0-2-3.
    const float xy1[6] = {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]};
    const float uv1[6] = {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]};
    const float xy2[6] = {xy[0], xy[1], xy[4], xy[5], xy[6], xy[7]};
    const float uv2[6] = {uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]};
    triangle(xy1, uv1, c, texture, sampling);
    triangle(xy2, uv2, c, texture, sampling);
}

void UiBatch::triangle(const float xy[6], const float uv[6], UiColor c, uint32_t texture, UiSampling sampling) {
    if (c.a <= 0) return;
    use(texture);
    const uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    const float cov = sampling == UiSampling::Coverage ? 1.0f : 0.0f;
    for (int i = 0; i < 3; ++i) push(xy[2 * i], xy[2 * i + 1], uv[2 * i], uv[2 * i + 1], rgba, cov);
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    shader_.use();
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    vbo_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void UiBatch::end() {
    flush();
    glDisable(GL_BLEND);
}

}  // namespace app
