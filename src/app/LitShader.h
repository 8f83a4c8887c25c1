#pragma once
// The shaders of world surfaces: the lit and unlit mesh program (one program, switched by
// a uniform, so a level draws in few state changes) and the depth-only program of the
// shadow maps. Sources are in the common subset of GLSL 3.30 core and GLSL ES 3.00.
//
// The program comes in variants compiled from one source (a software renderer runs every
// branch of a shader, so what a surface does not need is left out, not switched off):
// unlit; lit with or without a normal map, each with or without the sun's shadow; and
// each of these again for skinned meshes, whose vertices the bone palette bends.
//
// Lighting is done in linear light: texture and material colours are decoded from sRGB,
// lit by the sun (with its shadow map), the hemispheric ambient and up to four point or
// spot lights per object (spots with shadows read the spot atlas), fogged, exposed, tone
// mapped (a filmic curve) and encoded back to sRGB. Unlit surfaces show their colour as
// given, untouched.
#include "app/LightSet.h"
#include "app/ShaderProgram.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace app {

class LitShader {
public:
    /// Texture units the program samples.
    enum Unit : int { kAlbedoUnit = 0, kNormalUnit = 1, kSunShadowUnit = 2, kSpotShadowUnit = 3, kBonesUnit = 4 };

    static constexpr int kSurfaceVariants = 5;
    static constexpr int kVariants = 2 * kSurfaceVariants;
    /// The variant for a surface: unlit, or lit with / without normal map and sun shadow;
    /// skinned ones follow the unskinned.
    static int variant(bool lit, bool normalMap, bool sunShadow, bool skinned = false) {
        return (lit ? 1 + (normalMap ? 1 : 0) + (sunShadow ? 2 : 0) : 0) + (skinned ? kSurfaceVariants : 0);
    }

    using Reporter = std::function<void(const std::string&)>;

    /// Keeps the dialect and where build errors go. Each program is compiled when it is
    /// first asked for: a compile costs milliseconds on a software renderer, and a scene
    /// uses few of the variants (the menus none). A program that does not build is
    /// reported once and stays empty (id 0: what it would draw is left out).
    void create(GlslDialect dialect = kContextDialect, Reporter report = {});
    /// Every program now (the shaders' own test); false with the first build error.
    bool createAll(std::string& error, GlslDialect dialect = kContextDialect);
    const ShaderProgram& program(int variant) const;
    const ShaderProgram& depthProgram(bool skinned = false) const;

    static std::string vertexSource(bool skinned);
    static const char* fragmentSource();
    static std::string depthVertexSource(bool skinned);
    static const char* depthFragmentSource();

    // Uniform locations of a variant, resolved once (-1: the variant has none).
    struct Uniforms {
        int32_t viewProj = -1, eye = -1, worldTiling = -1, normalStrength = -1, surface = -1, sunDir = -1,
                sunColor = -1, ambientSky = -1, ambientGround = -1, fog = -1, exposure = -1, sunShadowMatrix = -1,
                lightCount = -1, objectLights = -1, lightPosition = -1, lightColor = -1, lightDirection = -1,
                lightCone = -1, spotShadowMatrix = -1, shadowTexel = -1;
    };
    /// The variant's locations (compiling it first if need be).
    const Uniforms& uniforms(int variant) const {
        program(variant);
        return u_[variant];
    }
    int32_t depthViewProj(bool skinned = false) const {
        depthProgram(skinned);
        return depthViewProj_[skinned ? 1 : 0];
    }
    /// Makes the depth program of plain or skinned meshes current with `viewProj`, unless
    /// `bound` says it is already (-1: neither yet, 0: plain, 1: skinned); updates `bound`.
    /// Depth passes draw their meshes in runs, so the program changes only where skinning does.
    void useDepth(bool skinned, const glm::mat4& viewProj, int& bound) const;

private:
    void fail(const std::string& error) const;

    GlslDialect dialect_ = kContextDialect;
    Reporter report_;
    // Compiled on first use (see create), hence mutable behind the const accessors.
    mutable ShaderProgram programs_[kVariants];
    mutable ShaderProgram depth_[2];  ///< unskinned, skinned
    mutable Uniforms u_[kVariants];
    mutable int32_t depthViewProj_[2] = {-1, -1};
    mutable bool tried_[kVariants] = {};
    mutable bool depthTried_[2] = {};
};

}  // namespace app
