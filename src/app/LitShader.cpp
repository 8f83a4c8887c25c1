/*
 * Holds the GLSL text of the surface and depth-only programs and compiles each program the first
 * time it is asked for. A request marks the variant as tried, puts its #define lines and the skin
 * snippet into the shared text, builds it, then caches uniform locations and ties the samplers to
 * fixed texture units; later requests return the stored result, built or not. The dialect and the
 * error reporter come from create(), so that call belongs before the first request. The accessors
 * are const, yet a first request issues GL calls and may change the current program, so they need
 * a current context.
 */
#include "app/LitShader.h"

#include "app/Gl.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace app {

namespace {

// The attribute locations are a contract with MeshLibrary: 0 to 2 advance per vertex, 3 to 10 per
// instance, and the mat4 at 3 takes up 3 to 6. Box mapping only compares the components of the
// normal, so it needs no normalising there; with a tiling of 2, a 40-unit wall shows 20 repeats.
// The light count stops at the first negative slot, so slots (5, 2, -1, -1) give 2, and a light
// placed after a -1 would be ignored.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
layout(location = 9) in vec4 aLights;
uniform mat4 uViewProj;
uniform float uWorldTiling;
// The depth pre-pass and this pass must reach the very same depths.
invariant gl_Position;
SKIN_INPUTS
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out ivec4 vLights;
flat out int vLightCount;
void main() {
#ifdef SKINNED
    // The skin matrices take the model to the world themselves; bones do not scale, so
    // their rotation turns the normals too.
    mat4 skin = skinMatrix();
    vec4 world = skin * vec4(aPos, 1.0);
    vNormal = mat3(skin) * aNormal;
#else
    vec4 world = aModel * vec4(aPos, 1.0);
    // Inverse transpose keeps normals right under non-uniform scale (long walls).
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
#endif
    vec2 uv = aUv;
    if (uWorldTiling > 0.0) {
        // Box mapping: each face takes the world plane it faces, so a 40-unit wall and a
        // 1-unit crate show bricks of the same size.
        vec3 n = abs(vNormal);
        if (n.x >= n.y && n.x >= n.z) uv = world.zy;
        else if (n.y >= n.z) uv = world.xz;
        else uv = world.xy;
        uv /= uWorldTiling;
    }
    uv = uv * aUvTransform.xy + aUvTransform.zw;
    // Pictures are stored top row first; mesh v runs up.
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = aColor;
    vWorld = world.xyz;
    vLights = ivec4(aLights);
    // The picked lights come first, unused slots (-1) after them.
    vLightCount = aLights.x < 0.0 ? 0 : aLights.y < 0.0 ? 1 : aLights.z < 0.0 ? 2 : aLights.w < 0.0 ? 3 : 4;
    gl_Position = uViewProj * world;
}
)";

// The array sizes 16 and 4 must match LightSet::kViewLights and kShadowedSpots. The first lamp
// loop runs backwards so that the lowest slot ends in the low bits: if slots 0 and 2 reach the
// pixel, it packs 2, then (2 << 2) | 0 = 8, and the second loop reads 8 & 3 = 0, then 2. Two bits
// hold slots 0 to 3 and no more. Halfway to a lamp's range x2 is 0.25, the window 0.9375 and the
// fall-off 0.9375 squared over 2, about 0.44.
const char* kFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in ivec4 vLights;
flat in int vLightCount;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform sampler2DShadow uSunShadow;
uniform sampler2DShadow uSpotShadow;
uniform float uNormalStrength;
uniform vec3 uSurface;        // specular, shininess, emission
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFog;            // linear colour, density
uniform float uExposure;
uniform mat4 uSunShadowMatrix;
uniform vec3 uShadowTexel;    // sun texel (world units), spot texel at 1 unit, sun map on
uniform int uLightCount;
uniform int uObjectLights;    // slots of vLights in use this frame (0 .. 4)
uniform vec4 uLightPosition[16];
uniform vec4 uLightColor[16];
uniform vec4 uLightDirection[16];
uniform vec4 uLightCone[16];
uniform mat4 uSpotShadowMatrix[4];
out vec4 fragColor;

// sRGB as a gamma of 2: within a few levels of the exact curve where it matters, and a
// software renderer does a square and a square root much faster than the exact powers.
vec3 toLinear(vec3 c) {
    return c * c;
}
vec3 toSrgb(vec3 c) {
    return sqrt(c);
}
// A filmic curve (a fit of the usual film response): highlights roll off instead of clipping.
vec3 toneMap(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
// Four bilinear comparisons around the point: a soft 3 x 3 texel edge.
float pcf(sampler2DShadow map, vec4 p) {
    vec2 texel = 1.0 / vec2(textureSize(map, 0));
    vec3 q = p.xyz / p.w;
    if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
    float s = 0.0;
    s += texture(map, vec3(q.xy + vec2(-0.5, -0.5) * texel, q.z));
    s += texture(map, vec3(q.xy + vec2(0.5, -0.5) * texel, q.z));
    s += texture(map, vec3(q.xy + vec2(-0.5, 0.5) * texel, q.z));
    s += texture(map, vec3(q.xy + vec2(0.5, 0.5) * texel, q.z));
    return s * 0.25;
}
// The normal, bent by the normal map in a frame built from screen derivatives (no tangents
// needed, so every mesh and every texture mapping gets it).
vec3 surfaceNormal(vec3 n) {
#ifndef NORMAL_MAP
    return n;
#else
    vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    m.xy *= uNormalStrength;
    vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
    vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    // The texture's v runs down (rows top first): its green points up the picture.
    return normalize(mat3(t * scale, -b * scale, n) * m);
#endif
}
float specularTerm(vec3 n, vec3 l, vec3 v) {
    vec3 h = normalize(l + v);
    // Normalised Blinn-Phong: a sharper highlight is also a brighter one. x^s as
    // exp(s ln x) with ln x to two terms around 1: within 0.01 of the power where a
    // highlight shows, and one exponential instead of a logarithm and an exponential.
    float t = 1.0 - max(dot(n, h), 0.0);
    return exp2(-1.442695 * uSurface.y * t * (1.0 + 0.5 * t)) * (uSurface.y + 8.0) / 25.0;
}
void main() {
    vec4 tex = texture(uTexture, vUv);
#ifdef UNLIT
    fragColor = tex * vColor;
#else
    vec3 albedo = toLinear(tex.rgb) * toLinear(vColor.rgb);
    vec3 geometric = normalize(vNormal);
    if (!gl_FrontFacing) geometric = -geometric;
    vec3 n = surfaceNormal(geometric);
    vec3 v = normalize(uEye - vWorld);
    vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);

    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    if (ndl > 0.0) {
        float lit = 1.0;
#ifdef SUN_SHADOW
        {
            // Normal offset: step off the surface by about a texel before looking up, so the
            // surface does not shadow itself (acne) without a depth bias large enough to
            // detach shadows from their casters.
            float slope = 1.0 - max(dot(geometric, l), 0.0);
            vec3 p = vWorld + geometric * uShadowTexel.x * (0.6 + 1.4 * slope);
            lit = pcf(uSunShadow, uSunShadowMatrix * vec4(p, 1.0));
        }
#endif
        diffuse += uSunColor * ndl * lit;
        specular += uSunColor * specularTerm(n, l, v) * ndl * lit;
    }
    // A software renderer runs both sides of every branch but ends a loop as soon as no
    // pixel of its block needs another turn: work is skipped by loop counts, not by ifs.
    // So a cheap first loop finds which of the object's lamps reach this pixel (in range,
    // in front of the surface), as slot numbers two bits each, and the full lighting runs
    // only for those: a pixel out of every lamp's reach pays for none.
    int lamps = min(uObjectLights, vLightCount);
    int reaching = 0;
    int slots = 0;
    for (int i = lamps - 1; i >= 0; --i) {
        bool known = vLights[i] >= 0 && vLights[i] < uLightCount;
        int k = known ? vLights[i] : 0;
        vec3 toLight = uLightPosition[k].xyz - vWorld;
        float range = uLightPosition[k].w;
        bool reaches = known && dot(toLight, toLight) < range * range && dot(n, toLight) > 0.0;
        slots = reaches ? (slots << 2) | i : slots;
        reaching += reaches ? 1 : 0;
    }
    for (int j = 0; j < reaching; ++j) {
        int i = slots & 3;
        slots >>= 2;
        int k = vLights[i];
        vec3 toLight = uLightPosition[k].xyz - vWorld;
        float d = length(toLight);
        float x = min(d / uLightPosition[k].w, 1.0);
        l = toLight / max(d, 1e-4);
        ndl = max(dot(n, l), 0.0);
        // Inverse-square-like fall-off, windowed to reach exactly nothing at the range.
        float x2 = x * x;
        float window = 1.0 - x2 * x2;
        float a = window * window / (1.0 + 4.0 * x2);
        vec4 dir = uLightDirection[k];
        if (dir.w > -1.5) {
            a *= clamp((dot(-l, dir.xyz) - dir.w) * uLightCone[k].x, 0.0, 1.0);
            // Only the first slot may carry a shadowed spot (the pick puts it there): one
            // look-up into the atlas a pixel, not one a lamp, and only where the cone lights.
            int tile = i == 0 ? int(uLightColor[k].w) : -1;
            int looks = a > 0.0 && tile >= 0 ? 1 : 0;
            for (int s = 0; s < looks; ++s) {
                vec3 p = vWorld + geometric * uShadowTexel.y * d * 1.5;
                a *= pcf(uSpotShadow, uSpotShadowMatrix[tile] * vec4(p, 1.0));
            }
        }
        vec3 c = uLightColor[k].rgb * a;
        diffuse += c * ndl;
        specular += c * specularTerm(n, l, v) * ndl;
    }
    vec3 colour = albedo * diffuse + specular * uSurface.x + albedo * uSurface.z;
    float dist = length(uEye - vWorld);
    float fog = exp(-(uFog.w * dist) * (uFog.w * dist));
    colour = mix(uFog.rgb, colour, fog);
    fragColor = vec4(toSrgb(toneMap(colour * uExposure)), tex.a * vColor.a);
#endif
}
)";

// World position first, projection second, the same order of products as in the surface shader:
// invariant gives equal depths only when both shaders compute the position by the same expression,
// so a change to one has to be made in the other. The locations also match, which lets the same
// vertex arrays feed both programs.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
invariant gl_Position;
SKIN_INPUTS
void main() {
#ifdef SKINNED
    gl_Position = uViewProj * (skinMatrix() * vec4(aPos, 1.0));
#else
    gl_Position = uViewProj * (aModel * vec4(aPos, 1.0));
#endif
}
)";

// The skin of a skinned mesh: four joints a vertex, their matrices read from the frame's
// bone palette (three texels a joint, the rows of its 3 x 4 matrix; one palette row an
// instance).
const char* kSkinInputs = R"(
#ifdef SKINNED
precision highp sampler2D;
layout(location = 10) in vec4 aSkin;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
uniform sampler2D uBones;
mat4 jointMatrix(float joint) {
    int x = int(joint) * 3, y = int(aSkin.x);
    vec4 r0 = texelFetch(uBones, ivec2(x, y), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, y), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, y), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
mat4 skinMatrix() {
    return jointMatrix(aJoints.x) * aWeights.x + jointMatrix(aJoints.y) * aWeights.y +
           jointMatrix(aJoints.z) * aWeights.z + jointMatrix(aJoints.w) * aWeights.w;
}
#endif
)";

/// `source` with its SKIN_INPUTS line replaced by the skin's inputs, after `defines`.
std::string withSkin(const char* defines, const char* source) {
    // The defines go in front of the whole text because the #ifdef lines, including those inside
    // the inserted snippet, only see what was defined above them.
    std::string out = std::string(defines) + source;
    const std::string marker = "SKIN_INPUTS";
    // The snippet goes in for unskinned programs too, where its own #ifdef drops it. Only the
    // first marker is replaced, so the word must not turn up earlier in a source, not even in a
    // shader comment. A source without the marker makes find return npos and replace throw
    // std::out_of_range.
    out.replace(out.find(marker), marker.size(), kSkinInputs);
    return out;
}

// Depth only: the shadow maps have no colour to write.
const char* kDepthFragment = R"(
void main() {
}
)";

}  // namespace

// The text comes without any variant define; compiled as it stands it is the lit shader with
// neither normal map nor sun shadow. UNLIT, NORMAL_MAP and SUN_SHADOW have to be put in front to
// get the others.
const char* LitShader::fragmentSource() { return kFragment; }
// Assembles the same text that depthProgram() builds, so a check of this source covers what is
// really drawn with.
std::string LitShader::depthVertexSource(bool skinned) {
    return withSkin(skinned ? "#define SKINNED\n" : "", kDepthVertex);
}
std::string LitShader::vertexSource(bool skinned) { return withSkin(skinned ? "#define SKINNED\n" : "", kVertex); }
const char* LitShader::depthFragmentSource() { return kDepthFragment; }

// Only stores its arguments and makes no GL call. The tried flags stay as they are, so a program
// requested earlier is not rebuilt for a new dialect.
void LitShader::create(GlslDialect dialect, Reporter report) {
    dialect_ = dialect;
    report_ = std::move(report);
}

// Installs a temporary reporter in place of the usual one, then requests the ten surface variants
// and both depth programs. The reporter is empty afterwards, so a later create() is needed for
// errors to be passed on again. The error text is overwritten on success too, with an empty
// string.
bool LitShader::createAll(std::string& error, GlslDialect dialect) {
    std::string first;
    // Keeps the first message and drops the rest; the build goes on after a failure, so the
    // remaining programs are still compiled.
    create(dialect, [&first](const std::string& line) {
        if (first.empty()) first = line;
    });
    // The returned references are not needed, only the compile they trigger. A variant already
    // tried returns at once and reports nothing here, so the result speaks for programs first
    // built by this call.
    for (int v = 0; v < kVariants; ++v) program(v);
    depthProgram(false);
    depthProgram(true);
    report_ = {};  // it holds `first`, which ends here
    error = first;
    return first.empty();
}

// An empty std::function throws when called, and the reporter is empty by default, hence the test.
void LitShader::fail(const std::string& error) const {
    if (report_) report_(error + " (its surfaces are not drawn)");
}

// The index has to lie in 0 to kVariants - 1, as variant() yields it; there is no range check. For
// a lit, skinned surface with sun shadow and no normal map, variant() gives 1 + 2 + 5 = 8, which
// splits here into skinned and surface 3, "mesh (sun shadow)".
const ShaderProgram& LitShader::program(int v) const {
    if (tried_[v]) return programs_[v];
    // Set before the build, not after it: a program that fails would otherwise be compiled and
    // reported again at each request, possibly many times a frame.
    tried_[v] = true;
    // The order follows the arithmetic of variant(): 0 is unlit, then 1 plus 1 for a normal map
    // plus 2 for sun shadow. The labels below use the same order, and a new variant has to be
    // added to both tables and to that formula.
    static const char* kDefines[kSurfaceVariants] = {"#define UNLIT\n", "", "#define NORMAL_MAP\n",
                                                     "#define SUN_SHADOW\n", "#define NORMAL_MAP\n#define SUN_SHADOW\n"};
    static const char* kLabels[kSurfaceVariants] = {"mesh (unlit)", "mesh", "mesh (normal map)", "mesh (sun shadow)",
                                                    "mesh (normal map, sun shadow)"};
    const bool skinned = v >= kSurfaceVariants;
    const int surface = v % kSurfaceVariants;
    const std::string fragment = std::string(kDefines[surface]) + kFragment;
    const std::string vertex = withSkin(skinned ? "#define SKINNED\n" : "", kVertex);
    const std::string label = std::string(kLabels[surface]) + (skinned ? " skinned" : "");
    ShaderProgram& p = programs_[v];
    std::string error;
    // On failure the locations of this variant keep their -1, and GL silently ignores uniform
    // writes to location -1.
    if (!p.build(label, vertex, fragment, error, dialect_)) {
        fail(error);
        return p;
    }
    // One list serves all variants: a uniform that the defines leave out, such as the sun shadow
    // matrix without SUN_SHADOW, resolves to -1, so callers can set it without asking which
    // variant they have.
    Uniforms& u = u_[v];
    u.viewProj = p.uniform("uViewProj");
    u.eye = p.uniform("uEye");
    u.worldTiling = p.uniform("uWorldTiling");
    u.normalStrength = p.uniform("uNormalStrength");
    u.surface = p.uniform("uSurface");
    u.sunDir = p.uniform("uSunDir");
    u.sunColor = p.uniform("uSunColor");
    u.ambientSky = p.uniform("uAmbientSky");
    u.ambientGround = p.uniform("uAmbientGround");
    u.fog = p.uniform("uFog");
    u.exposure = p.uniform("uExposure");
    u.sunShadowMatrix = p.uniform("uSunShadowMatrix");
    u.lightCount = p.uniform("uLightCount");
    u.objectLights = p.uniform("uObjectLights");
    u.lightPosition = p.uniform("uLightPosition");
    u.lightColor = p.uniform("uLightColor");
    u.lightDirection = p.uniform("uLightDirection");
    u.lightCone = p.uniform("uLightCone");
    u.spotShadowMatrix = p.uniform("uSpotShadowMatrix");
    u.shadowTexel = p.uniform("uShadowTexel");
    // glUniform calls write to the current program, so it has to be made current before the
    // samplers are set. It stays current afterwards: a caller must fetch the program or its
    // uniforms before relying on another program being bound.
    p.use();
    // Sampler values belong to the program and last, so setting them once is enough. They must
    // differ between sampler types: left at the default 0, the colour and shadow samplers would
    // share a unit, and GL rejects a draw where two types do so.
    glUniform1i(p.uniform("uTexture"), kAlbedoUnit);
    glUniform1i(p.uniform("uNormalMap"), kNormalUnit);
    glUniform1i(p.uniform("uSunShadow"), kSunShadowUnit);
    glUniform1i(p.uniform("uSpotShadow"), kSpotShadowUnit);
    if (skinned) glUniform1i(p.uniform("uBones"), kBonesUnit);
    return p;
}

// Equality with `bound` skips the matrix as well as the program switch. The caller therefore has
// to reset `bound` to -1 whenever the view changes or some other program has been made current, or
// the next meshes are drawn with the old state. Starting from -1, the first call always switches,
// since the flag converts to 0 or 1.
void LitShader::useDepth(bool skinned, const glm::mat4& viewProj, int& bound) const {
    if (static_cast<int>(skinned) == bound) return;
    depthProgram(skinned).use();
    // The matrix goes to the program made current just above. No transpose is needed, as glm
    // stores its matrices by columns like GL does.
    glUniformMatrix4fv(depthViewProj(skinned), 1, GL_FALSE, glm::value_ptr(viewProj));
    bound = skinned;
}

// Works as program() does, with one slot for plain and one for skinned meshes, and the flag
// likewise set before the build so that a failure is reported once. If the build fails, the stored
// location stays -1.
const ShaderProgram& LitShader::depthProgram(bool skinned) const {
    const int k = skinned ? 1 : 0;
    ShaderProgram& d = depth_[k];
    if (depthTried_[k]) return d;
    depthTried_[k] = true;
    std::string error;
    if (!d.build(skinned ? "shadow depth skinned" : "shadow depth",
                 withSkin(skinned ? "#define SKINNED\n" : "", kDepthVertex), kDepthFragment, error, dialect_)) {
        fail(error);
        return d;
    }
    depthViewProj_[k] = d.uniform("uViewProj");
    // Only the skinned program has a sampler to set, so it is made current here on its first
    // request and remains so.
    if (skinned) {
        d.use();
        glUniform1i(d.uniform("uBones"), kBonesUnit);
    }
    return d;
}

}  // namespace app
