#pragma once
// An OpenGL ES 3 context with no display and no window (EGL on Mesa's software rasteriser, or
// any EGL that offers a surfaceless display), drawing into a framebuffer of its own whose pixels
// can be read back: for pictures made on a server and for tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/Image.h"

namespace platform::gl {

class OffscreenContext {
public:
    // GlError when no context can be made (the reason names what EGL refused).
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The framebuffer to draw into.
    unsigned Framebuffer() const { return framebuffer_; }
    // What has been drawn, top row first.
    Image Read() const;
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string RendererName() const;

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

}  // namespace platform::gl
