#include "app/GameWindow.h"
#include "app/ShaderProgram.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ShaderProgram, PrefixesTheVersionOfEachDialect) {
    EXPECT_EQ(ShaderProgram::withVersion("void main() {}\n", false, GlslDialect::Desktop330),
              "#version 330 core\nvoid main() {}\n");
    EXPECT_EQ(ShaderProgram::withVersion("void main() {}\n", false, GlslDialect::Es300),
              "#version 300 es\nvoid main() {}\n");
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
    EXPECT_EQ(good.uniform("noSuchUniform"), -1);

    ShaderProgram bad;
    EXPECT_FALSE(bad.build("broken", vertex, "void main() { undefinedThing = 1.0; }\n", error));
    EXPECT_EQ(error.rfind("broken fragment shader does not compile: ", 0), 0u) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
    EXPECT_EQ(bad.id(), 0u);
}

}  // namespace
}  // namespace app
