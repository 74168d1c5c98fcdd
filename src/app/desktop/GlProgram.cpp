/*
 * Turns a pair of GLSL sources into a linked program: each stage is compiled, the two are linked,
 * and a failure throws std::runtime_error with the caller's name and the driver's log.
 */
#include "app/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace app {

namespace {

GLuint compile(GLenum kind, const char* source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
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
