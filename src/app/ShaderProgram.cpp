/*
 * Builds GLSL programs from version-less sources: each stage gets its prefix, is compiled, and
 * both are linked into a program object that the class owns. Failures come back as text holding
 * the driver's log, and GL objects made on the way are deleted. All of it needs a current GL
 * context, the destructor included.
 */
#include "app/ShaderProgram.h"

#include "app/Gl.h"

#include <vector>

namespace app {

namespace {

/// The driver's log of a shader (or, with `program`, of a link).
std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    }
    // The reported length counts the terminating zero and is 0 when there is no log; the buffer
    // keeps at least one zeroed char, so the result is then an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    if (program) {
        glGetProgramInfoLog(object, len, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, len, nullptr, log.data());
    }
    return log.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string_view label, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string ShaderProgram::withVersion(std::string_view body, bool fragment, GlslDialect dialect) {
    std::string out = dialect == GlslDialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\n";
    // ES fragment shaders have no default float precision; highp keeps UV maths and the
    // noise hash the same as on desktop.
    if (dialect == GlslDialect::Es300 && fragment) out += "precision highp float;\n";
    // The body follows the prefix because GLSL wants the version directive before any other code.
    out += body;
    return out;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(std::string_view label, std::string_view vertexBody, std::string_view fragmentBody,
                          std::string& error, GlslDialect dialect) {
    GLuint vs = compile(GL_VERTEX_SHADER, withVersion(vertexBody, false, dialect), label, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, withVersion(fragmentBody, true, dialect), label, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps attached shaders alive until their program is deleted, so these calls only hand
    // their lifetime over to it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(label) + " shader does not link: " + infoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it
    // usable. Uniform locations belong to one program and must be looked up again after a rebuild.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

int32_t ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::use() const { glUseProgram(program_); }

}  // namespace app
