#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/gl/Gles.h"

namespace platform {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        why = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back on drivers that show nothing; a person would see nothing,
    // unless those were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") && !asked) {
        why = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own target
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        why = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    window->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(window->window_, 320, 180);
    // Pictures come as the display's rate allows; the frame clock keeps the game's own pace.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

namespace {

// The window's size as the X server has it. SDL takes a window it was asked to make full screen
// for full screen at once, and where no window manager carries that out (or one refuses) the
// window keeps its size while SDL reports the screen's: drawn to SDL's size the picture would be
// cropped. False where the window is no X window.
bool RealX11Size(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return width > 0 && height > 0;
#else
    static_cast<void>(window);
    static_cast<void>(width);
    static_cast<void>(height);
    return false;
#endif
}

}  // namespace

// X has no scaled pixels: there the real size is both the drawable's and the points'.
void Window::DrawableSize(int& width, int& height) const {
    if (!RealX11Size(window_, width, height)) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::PointSize(int& width, int& height) const {
    if (!RealX11Size(window_, width, height)) SDL_GetWindowSize(window_, &width, &height);
}

// A drawable 2560 pixels wide in a window of 1280 points gives 2. A width of zero gives 1 rather
// than a division by zero.
float Window::PixelRatio() const {
    int dw = 0, dh = 0, pw = 0, ph = 0;
    DrawableSize(dw, dh);
    PointSize(pw, ph);
    return pw > 0 ? static_cast<float>(dw) / static_cast<float>(pw) : 1.0f;
}

double Window::Swap() {
    SDL_GL_SwapWindow(window_);
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto refresh = static_cast<Uint64>(RefreshSeconds() * static_cast<double>(SDL_GetPerformanceFrequency()));
    if (lastSwap_ != 0 && now - lastSwap_ < refresh) {
        const Uint64 left = refresh - (now - lastSwap_);
        SDL_Delay(static_cast<Uint32>(left * 1000 / SDL_GetPerformanceFrequency()));
    }
    lastSwap_ = SDL_GetPerformanceCounter();
    return static_cast<double>(lastSwap_ - now) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double Window::RefreshSeconds() const {
    SDL_DisplayMode mode;
    const int hertz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    return 1.0 / hertz;
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace platform
