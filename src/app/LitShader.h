#pragma once
// The shaders of world surfaces: the lit and unlit mesh program (one program, switched by
// a uniform, so a level draws in few state changes) and the depth-only program of the
// shadow maps. Sources are in the common subset of GLSL 3.30 core and GLSL ES 3.00.
//
// Lighting is done in linear light: texture and material colours are decoded from sRGB,
// lit by the sun (with its shadow map), the hemispheric ambient and up to four point or
// spot lights per object (spots with shadows read the spot atlas), fogged, exposed, tone
// mapped (a filmic curve) and encoded back to sRGB. Unlit surfaces show their colour as
// given, untouched.
#include "app/LightSet.h"
#include "app/ShaderProgram.h"

#include <cstdint>
#include <string>

namespace app {

class LitShader {
public:
    /// Texture units the program samples.
    enum Unit : int { kAlbedoUnit = 0, kNormalUnit = 1, kSunShadowUnit = 2, kSpotShadowUnit = 3 };

    bool create(std::string& error, GlslDialect dialect = GlslDialect::Desktop330);
    const ShaderProgram& program() const { return program_; }
    const ShaderProgram& depthProgram() const { return depth_; }

    static const char* vertexSource();
    static const char* fragmentSource();
    static const char* depthVertexSource();
    static const char* depthFragmentSource();

    // Uniform locations, resolved once.
    struct Uniforms {
        int32_t viewProj = -1, eye = -1, lit = -1, worldTiling = -1, hasNormalMap = -1, normalStrength = -1,
                surface = -1, sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, fog = -1,
                exposure = -1, sunShadowMatrix = -1, sunShadow = -1, lightCount = -1, lightPosition = -1,
                lightColor = -1, lightDirection = -1, lightCone = -1, spotShadowMatrix = -1, shadowTexel = -1;
    };
    const Uniforms& uniforms() const { return u_; }
    int32_t depthViewProj() const { return depthViewProj_; }

private:
    ShaderProgram program_;
    ShaderProgram depth_;
    Uniforms u_;
    int32_t depthViewProj_ = -1;
};

}  // namespace app
