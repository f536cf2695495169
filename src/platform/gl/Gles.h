#pragma once
// OpenGL ES 3.0, which is also what WebGL 2 offers: the one graphics interface the game draws
// through, on the desktop (Mesa's libGLESv2) and in the browser (Emscripten's WebGL 2).

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace platform::gl {

// A graphics call that failed: what was being made and why.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::gl
