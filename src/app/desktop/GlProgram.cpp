#include "app/desktop/GlProgram.h"

#include <stdexcept>
#include <string_view>

#include "app/desktop/Gl.h"

namespace app {

namespace {

// The shaders are written in GLSL 3.30 core; the browser build compiles the same text as GLSL ES
// 3.00, which differs only in its first line and in wanting the precision said.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#endif

GLuint compile(GLenum kind, const char* text, const std::string& name) {
    std::string source = text;
#ifdef __EMSCRIPTEN__
    if (source.starts_with(kDesktopVersion)) source.replace(0, kDesktopVersion.size(), kEsHeader);
#endif
    GLuint s = glCreateShader(kind);
    const char* sources[] = {source.c_str()};
    glShaderSource(s, 1, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error("shader " + name + ": " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader still attached is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is released by
        // hand.
        glDeleteProgram(id_);
        throw std::runtime_error("program " + name + ": " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const { glUseProgram(id_); }

// Gives -1 for a name the linked program does not use, a location glUniform calls silently ignore.
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace app
