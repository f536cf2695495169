/*
 * Sets up an OpenGL ES 3 context with no window and draws into a framebuffer of its own. The
 * constructor goes from display to config to context, makes that current, then builds the colour
 * and depth storage; any step that fails throws GlError. Read copies the finished picture out with
 * its top row first. The GL calls act on the thread's current context, so this one must be current
 * for reading and for destruction.
 */
#include "platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/gl/Gles.h"

namespace platform::gl {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// eglGetError reports on the latest EGL call in this thread, so this has to be called before any
// other EGL call. The code is printed in hex, as in 0x3008.
[[noreturn]] void Refuse(const std::string& what) {
    throw GlError("no offscreen OpenGL ES 3 context: " + what + " (EGL error 0x" + [] {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(eglGetError()));
        return std::string(buffer);
    }() + ")");
}

EGLDisplay SurfacelessDisplay() {
    // Asking without a display yields the client extensions. The answer is null where EGL does not
    // support that query, and then counts as an empty list, leading to the default display.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const std::string list = extensions ? extensions : "";
    if (list.find("EGL_MESA_platform_surfaceless") != std::string::npos) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) return display;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height)
    : egl_(std::make_unique<Egl>()), width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw GlError("a picture needs a size above zero");
    egl_->display = SurfacelessDisplay();
    if (egl_->display == EGL_NO_DISPLAY) Refuse("no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(egl_->display, &major, &minor)) Refuse("EGL would not start");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) Refuse("EGL offers no OpenGL ES");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &configs) || configs == 0) {
        // A surfaceless display may offer configs with no surface type at all.
        const EGLint any[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(egl_->display, any, &config, 1, &configs) || configs == 0) Refuse("no OpenGL ES 3 config");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl_->context == EGL_NO_CONTEXT) Refuse("the context was refused");
    // No surface is bound, so there is no default framebuffer to draw to; the one built below
    // takes its place.
    if (!eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context))
        Refuse("the context cannot be made current");

    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed renderbuffer, attached to both points at once further
    // down.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    // Stays bound when the constructor returns, so drawing lands here until something else is
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GlError("the offscreen framebuffer is incomplete");
}

OffscreenContext::~OffscreenContext() {
    // The GL objects belong to this context and are deleted while it still exists. It is then
    // released from the thread before being destroyed.
    if (egl_->context != EGL_NO_CONTEXT) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(egl_->display, egl_->context);
    }
    // The display is not terminated: EGL hands every caller in the process the same display, and
    // terminating it would pull it from under any other context still drawing on it. It lives
    // until the process ends.
    eglReleaseThread();
}

Image OffscreenContext::Read() const {
    Image image(width_, height_);
    // Binds the picture's framebuffer in case drawing left another one bound, and leaves it bound
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows must be packed tightly to fit the image's pixels. With an alignment of 8, a row 3
    // pixels wide would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run from the bottom up.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 4 change places,
    // then 1 and 3, and row 2 stays; a height of 1 needs no swap.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = image.pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::copy(top, top + row, swap.begin());
        std::copy(bottom, bottom + row, top);
        std::copy(swap.begin(), swap.end(), bottom);
    }
    return image;
}

std::string OffscreenContext::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when it fails, for instance with no context current; the name is then
    // empty.
    return name ? name : "";
}

}  // namespace platform::gl
