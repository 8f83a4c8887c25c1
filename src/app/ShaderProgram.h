#pragma once
// A linked GLSL program. Sources are written once, without a version line, in the
// common subset of GLSL 3.30 core and GLSL ES 3.00; the version line (and the default
// precision ES needs) is prefixed here, so a WebGL 2 build compiles the same text.
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

/// Which GLSL dialect to prefix: desktop OpenGL 3.3 core or OpenGL ES 3.0 / WebGL 2.
enum class GlslDialect { Desktop330, Es300 };
/// The dialect of the context this build opens (WindowConfig::es's default).
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kContextDialect = GlslDialect::Es300;
#else
inline constexpr GlslDialect kContextDialect = GlslDialect::Desktop330;
#endif

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with `error` naming `label` and the driver's log.
    /// Attribute locations are fixed by `layout(location = N)` in the vertex source.
    bool build(std::string_view label, std::string_view vertexBody, std::string_view fragmentBody,
               std::string& error, GlslDialect dialect = kContextDialect);

    /// Uniform location (resolve once after build; -1 when the program has none).
    int32_t uniform(const char* name) const;
    void use() const;
    uint32_t id() const { return program_; }

    /// The full source handed to the driver for `body` (tests check the prefix).
    static std::string withVersion(std::string_view body, bool fragment, GlslDialect dialect);

private:
    uint32_t program_ = 0;
};

}  // namespace app
