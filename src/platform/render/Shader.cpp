/*
 * Builds a GL program from two GLSL sources and finds its uniforms. The constructor compiles both
 * stages with the same defines, then links them, throwing gl::GlError with the driver's log when a
 * step fails. Uniform fills its list of locations as names are first asked for, so those first
 * calls need the GL context current, as building and destroying do.
 */
#include "platform/render/Shader.h"

#include <vector>

#include "platform/gl/Gles.h"

namespace platform::render {
namespace {

unsigned Compile(const std::string& name, GLenum kind, const char* text, const std::string& defines) {
    std::string source = text;
    if (!defines.empty()) {
        // GLSL ES 3.00 takes #version only on the very first line, so nothing may be put before
        // it.
        const auto firstLine = source.find('\n');
        source.insert(firstLine == std::string::npos ? source.size() : firstLine + 1, defines + "\n");
    }
    const char* pointer = source.c_str();
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the message ends properly even when the driver reports a
        // log length of 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw gl::GlError("the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader does not compile: " + std::string(log.data()));
    }
    return shader;
}

}  // namespace

Shader::Shader(const std::string& name, const char* vertex, const char* fragment, const std::string& defines) {
    const unsigned vs = Compile(name, GL_VERTEX_SHADER, vertex, defines);
    const unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragment, defines);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked here; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // A constructor that throws never gets its destructor run.
        glDeleteProgram(program_);
        throw gl::GlError("the " + name + " shader does not link: " + std::string(log.data()));
    }
}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::Use() const { glUseProgram(program_); }

int Shader::Uniform(const char* name) const {
    for (const auto& [known, location] : locations_) {
        if (known == name) return location;
    }
    const int location = glGetUniformLocation(program_, name);
    // A -1 is kept too, so an absent name is not looked up again.
    locations_.emplace_back(name, location);
    return location;
}

}  // namespace platform::render
