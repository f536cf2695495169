/*
 * Checks the arithmetic that fits a 1280 x 720 canvas onto a screen of another shape and places
 * rectangles on it. Fit yields one scale and two offsets, which the conversions apply in both
 * directions; ScreenRect gives the whole screen in canvas units, and Place uses such a rectangle
 * for what is anchored to the screen instead of its parent.
 */
#include <gtest/gtest.h>

#include "host/ui/Canvas.h"
#include "host/ui/Widgets.h"

namespace {

namespace ui = host::ui;

TEST(CanvasMapping, TheReferenceCanvasIsScaledUniformlyToFitAndCentred) {
    struct Case {
        const char* what;
        float width, height;
        float scale, offsetX, offsetY;
    };
    // The smaller of the two ratios is the scale. For 2340 x 1080 they are 1.83 and 1.5, so the
    // canvas is 1920 wide and 210 pixels remain on each side. A size of zero gives scale 1, which
    // keeps the way back from dividing by zero.
    const std::vector<Case> cases = {
        {"the reference size", 1280, 720, 1.0f, 0.0f, 0.0f},
        {"twice as large", 2560, 1440, 2.0f, 0.0f, 0.0f},
        {"a wide phone in landscape: bars left and right", 2340, 1080, 1.5f, (2340 - 1920) * 0.5f, 0.0f},
        {"a 4:3 tablet: bars above and below", 1024, 768, 0.8f, 0.0f, (768 - 576) * 0.5f},
        {"no size yet", 0, 0, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const ui::CanvasMapping m = ui::CanvasMapping::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY) << c.what;
        // The canvas's corners land on the screen where they should, and back.
        float sx = 0, sy = 0, cx = 0, cy = 0;
        m.CanvasToScreen(1280, 720, sx, sy);
        EXPECT_FLOAT_EQ(sx, c.offsetX + 1280 * c.scale) << c.what;
        m.ScreenToCanvas(sx, sy, cx, cy);
        EXPECT_NEAR(cx, 1280.0f, 1e-3f) << c.what;
        EXPECT_NEAR(cy, 720.0f, 1e-3f) << c.what;
    }
    // In canvas units the 210 pixel bar is 210 / 1.5 = 140 wide, so the screen starts at -140 and
    // spans 2340 / 1.5 = 1560.
    const ui::Rect whole = ui::CanvasMapping::Fit(2340, 1080).ScreenRect();
    EXPECT_FLOAT_EQ(whole.x, -140.0f);
    EXPECT_FLOAT_EQ(whole.width, 1560.0f);
    EXPECT_FLOAT_EQ(whole.height, 720.0f);
}

TEST(RectPlacement, ARectangleIsPlacedFromItsAnchorOnItsParentOrOnTheScreen) {
    const ui::Rect parent{100, 50, 400, 200};
    const ui::Rect screen{-140, 0, 1560, 720};
    struct Case {
        const char* what;
        ui::Rect rect;
        ui::Anchor anchor;
        bool onScreen;
        ui::Rect expected;
    };
    // The offset runs from the anchor point to the rectangle's top left corner, whichever anchor
    // is used. The parent's centre is (300, 150), so (-15, -20) gives (285, 130); from the
    // screen's bottom left (-140, 720), (20, -120) gives (-120, 600).
    const std::vector<Case> cases = {
        {"top left", {10, 20, 30, 40}, ui::Anchor::topLeft, false, {110, 70, 30, 40}},
        {"centre", {-15, -20, 30, 40}, ui::Anchor::centre, false, {285, 130, 30, 40}},
        {"bottom right", {-40, -50, 30, 40}, ui::Anchor::bottomRight, false, {460, 200, 30, 40}},
        {"the screen's bottom left, past the canvas's edge",
         {20, -120, 100, 100},
         ui::Anchor::bottomLeft,
         true,
         {-120, 600, 100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::Place(c.rect, c.anchor, c.onScreen, parent, screen), c.expected) << c.what;
}

}  // namespace
