/*
 * Checks how GLSL sources get their version header, how a failed build is reported, and that the
 * lit and sky shaders build in both dialects. The header test only compares strings; the other two
 * open a window first, because compiling needs a current GL context.
 */
#include "app/GameWindow.h"
#include "app/LitShader.h"
#include "app/ShaderProgram.h"
#include "app/SkyPass.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ShaderProgram, PrefixesTheVersionOfEachDialect) {
    EXPECT_EQ(ShaderProgram::withVersion("void main() {}\n", false, GlslDialect::Desktop330),
              "#version 330 core\nvoid main() {}\n");
    EXPECT_EQ(ShaderProgram::withVersion("void main() {}\n", false, GlslDialect::Es300),
              "#version 300 es\nvoid main() {}\n");
    // GLSL ES gives fragment shaders no default float precision, so the true flag adds one. The
    // version line must still come first.
    EXPECT_EQ(ShaderProgram::withVersion("void main() {}\n", true, GlslDialect::Es300),
              "#version 300 es\nprecision highp float;\nvoid main() {}\n");
}

TEST(ShaderProgram, ReportsWhatDoesNotCompile) {
    GameWindow window;
    std::string error;
    ASSERT_TRUE(window.open({}, error)) << error;
    const char* vertex = "layout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
    const char* fragment = "out vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    ShaderProgram good;
    EXPECT_TRUE(good.build("good", vertex, fragment, error)) << error;
    EXPECT_NE(good.id(), 0u);
    // GL's own answer for a name that is not an active uniform; setting location -1 is silently
    // ignored.
    EXPECT_EQ(good.uniform("noSuchUniform"), -1);

    ShaderProgram bad;
    EXPECT_FALSE(bad.build("broken", vertex, "void main() { undefinedThing = 1.0; }\n", error));
    // rfind from position 0 can match only at the start, so this tests the prefix: program name,
    // then stage.
    EXPECT_EQ(error.rfind("broken fragment shader does not compile: ", 0), 0u) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
    EXPECT_EQ(bad.id(), 0u);
}

// The world's shaders are written once for both dialects: in an OpenGL ES 3.0 context (what
// WebGL 2 runs) they compile and link as they do on the desktop.
TEST(ShaderProgram, TheWorldShadersAreValidGlslEs300) {
    for (GlslDialect dialect : {GlslDialect::Desktop330, GlslDialect::Es300}) {
        const bool es = dialect == GlslDialect::Es300;
        // A new window per dialect gives each its own context. Declared before the shaders, it is
        // destroyed after them.
        GameWindow window;
        WindowConfig config;
        config.es = es;
        std::string error;
        ASSERT_TRUE(window.open(config, error)) << error;
        if (es) {
            // Without this check a desktop context could let the ES pass succeed without testing
            // ES.
            ASSERT_NE(window.glDescription().find("OpenGL ES"), std::string::npos) << window.glDescription();
        }
        LitShader lit;
        EXPECT_TRUE(lit.createAll(error, dialect)) << (es ? "ES: " : "desktop: ") << error;
        for (int v = 0; v < LitShader::kVariants; ++v) EXPECT_NE(lit.program(v).id(), 0u) << "variant " << v;
        const int full = LitShader::variant(true, true, true);
        EXPECT_NE(lit.uniforms(full).lightPosition, -1);
        EXPECT_NE(lit.uniforms(full).sunShadowMatrix, -1);
        // A location of -1 shows that the matrix is not active in this variant's linked program.
        EXPECT_EQ(lit.uniforms(LitShader::variant(true, false, false)).sunShadowMatrix, -1) << "left out, not off";
        SkyPass sky;
        EXPECT_TRUE(sky.create(error, dialect)) << (es ? "ES: " : "desktop: ") << error;
    }
}

}  // namespace
}  // namespace app
