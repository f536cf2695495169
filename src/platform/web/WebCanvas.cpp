/*
 * Creates a WebGL 2 context on a canvas element, owns it, and keeps the drawing buffer matched to
 * the element's size on the page. Open returns an object only once the context is current and Fit
 * has run; Fit is then to be called again whenever the page may have changed.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>

namespace platform::web {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The renderer draws into its own multisampled target with its own depth, then resolves it.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        why = "this browser cannot draw with WebGL 2";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No WebCanvas owns the context yet, so it has to be destroyed by hand.
        emscripten_webgl_destroy_context(context);
        why = "the WebGL 2 context cannot be used";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = static_cast<int>(context);
    canvas->Fit();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebCanvas::Fit() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A CSS width of 393 at a ratio of 2.75 is 1080.75, which rounds to 1081.
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    ratio_ = ratio > 0.0 ? ratio : 1.0;
    // Setting a canvas's size clears it, so an unchanged size stops here. The CSS size and ratio
    // are stored first, since 400 at 2 and 800 at 1 give the same buffer.
    if (width == width_ && height == height_) return;
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
}

}  // namespace platform::web
