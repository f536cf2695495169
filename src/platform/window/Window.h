#pragma once
// The desktop's window (SDL2) with an OpenGL ES 3.0 context: resizable, sharp on high-density
// screens (drawing goes by the drawable's pixels, pointers by the window's points), full screen
// on request.

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string title = "Touchline";
    int width = 1280;  // points
    int height = 720;
    bool fullscreen = false;
};

class Window {
public:
    // The window, or null with the reason in `why` (no display, no OpenGL ES 3 context).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels to draw into, and the window's size in the units pointer events come in.
    void DrawableSize(int& width, int& height) const;
    void PointSize(int& width, int& height) const;
    // Drawable pixels per window point.
    float PixelRatio() const;
    // Shows the picture drawn. Where the display does not hold the program to its refresh (no
    // vertical sync, as under a virtual X server), it waits out the rest of a refresh itself, so
    // that a window never draws faster than its screen can show: the seconds it waited so.
    double Swap();
    // The seconds between two refreshes of the window's display.
    double RefreshSeconds() const;
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    SDL_Window* Native() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    unsigned long long lastSwap_ = 0;  // SDL's performance counter at the last swap
};

}  // namespace platform
