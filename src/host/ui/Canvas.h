#pragma once
// The reference canvas of the user interface (1280 x 720 pixels) shown on a screen of any size:
// scaled uniformly to fit and centred. One mapping turns screen pixels into canvas pixels and
// back, for drawing and for pointers alike.

#include "host/ui/Widgets.h"

namespace host::ui {

struct CanvasMapping {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

    float scale = 1.0f;    // screen pixels per canvas pixel
    float offsetX = 0.0f;  // where the canvas's top-left corner lies on the screen
    float offsetY = 0.0f;
    float screenWidth = kWidth;
    float screenHeight = kHeight;

    // A screen of that many pixels (a size that is not positive counts as the reference size).
    static CanvasMapping Fit(float screenWidth, float screenHeight);

    void ScreenToCanvas(float sx, float sy, float& cx, float& cy) const {
        cx = (sx - offsetX) / scale;
        cy = (sy - offsetY) / scale;
    }
    void CanvasToScreen(float cx, float cy, float& sx, float& sy) const {
        sx = cx * scale + offsetX;
        sy = cy * scale + offsetY;
    }
    // The whole screen in canvas pixels: the reference canvas and the margins beside or above it.
    Rect ScreenRect() const { return {-offsetX / scale, -offsetY / scale, screenWidth / scale, screenHeight / scale}; }
    static constexpr Rect Reference() { return {0.0f, 0.0f, kWidth, kHeight}; }
};

inline CanvasMapping CanvasMapping::Fit(float screenWidth, float screenHeight) {
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }
    CanvasMapping m;
    m.screenWidth = screenWidth;
    m.screenHeight = screenHeight;
    m.scale = screenWidth / kWidth < screenHeight / kHeight ? screenWidth / kWidth : screenHeight / kHeight;
    m.offsetX = (screenWidth - kWidth * m.scale) * 0.5f;
    m.offsetY = (screenHeight - kHeight * m.scale) * 0.5f;
    return m;
}

}  // namespace host::ui
