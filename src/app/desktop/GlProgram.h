#pragma once
#include <string>

namespace app {

/// A linked OpenGL shader program made from vertex and fragment source. Needs a current context.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    void use() const;
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace app
