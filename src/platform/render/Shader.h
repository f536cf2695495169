#pragma once
// A GLSL ES 3.00 program: compiled, linked, its uniforms looked up by name.

#include <string>
#include <utility>
#include <vector>

namespace platform::render {

class Shader {
public:
    // GlError naming the shader and the compiler's message when it does not build. `defines`
    // (lines such as "#define SKINNED") go after each source's first line, its #version.
    Shader(const std::string& name, const char* vertex, const char* fragment, const std::string& defines = {});
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    unsigned Program() const { return program_; }
    void Use() const;
    // -1 for a uniform the program does not have (setting it does nothing). Looked up in GL once
    // per name and then kept, since a frame sets the same few dozen uniforms again.
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
    mutable std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace platform::render
