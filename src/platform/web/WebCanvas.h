#pragma once
// The page's canvas as the game's window: a WebGL 2 context (OpenGL ES 3.0 to the renderer) whose
// drawing buffer follows the canvas's size on the page at the device's pixel ratio, so that a
// phone's screen is drawn pixel for pixel. Pointers come in the page's CSS pixels; drawing goes by
// the buffer's pixels.

#include <memory>
#include <string>

namespace platform::web {

class WebCanvas {
public:
    // The context on the canvas the CSS selector names, made current; null with the reason in
    // `why` (a browser without WebGL 2).
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& why);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas's size on the page times the pixel ratio (when the
    // page was resized, rotated or zoomed since the last call).
    void Fit();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing-buffer pixels per CSS pixel.
    double PixelRatio() const { return ratio_; }
    // The canvas's size on the page in CSS pixels.
    double CssWidth() const { return cssWidth_; }
    double CssHeight() const { return cssHeight_; }
    const std::string& Selector() const { return selector_; }

private:
    WebCanvas() = default;

    std::string selector_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
};

}  // namespace platform::web
