#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PressLog.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/PointerRouter.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"

namespace {

using host::Node;
using host::Scene;
namespace ui = host::ui;

using ui_test::PressLog;

// Two buttons on the reference canvas, one at the screen's left edge, and a click counter each.
class PointerRouterTest : public ::testing::Test {
protected:
    PointerRouterTest() {
        pass = &Button("Pass", {1000, 560, 100, 100}, passClicks);
        shoot = &Button("Shoot", {1140, 560, 100, 100}, shootClicks);
        edge = &Button("Edge", {0, -100, 80, 80}, edgeClicks);
        auto& layout = *edge->GetComponent<ui::RectLayout>();
        // Anchored to the screen rather than the canvas, this button moves out into the margin
        // when the screen is wider than the canvas.
        layout.anchor = ui::Anchor::bottomLeft;
        layout.onScreen = true;
    }
    Node& Button(const char* name, ui::Rect rect, int& clicks) {
        Node& node = scene.CreateNode(name);
        node.AddComponent<ui::RectLayout>(rect);
        node.AddComponent<ui::Picture>();
        // The action holds a reference to the counter, so the counter must stay alive as long as
        // the button can be clicked; the fixture's members do.
        node.AddComponent<ui::Button>().AddAction([&clicks] { ++clicks; });
        node.AddComponent<PressLog>();
        return node;
    }
    static const std::vector<std::string>& Events(Node& node) { return node.GetComponent<PressLog>()->events; }

    Scene scene;
    // The router is built from the scene, so the scene has to be declared before it.
    ui::PointerRouter router{scene};
    int passClicks = 0, shootClicks = 0, edgeClicks = 0;
    Node* pass = nullptr;
    Node* shoot = nullptr;
    Node* edge = nullptr;
};

TEST_F(PointerRouterTest, TwoFingersPressTwoControlsAtOnceAndEachReleaseGoesToItsOwn) {
    // No screen size has been set, so these positions are canvas units: the middle of Pass, then
    // the middle of Shoot.
    router.Down(1, 1050, 610);
    router.Down(2, 1190, 610);
    EXPECT_EQ(router.Holding(1), pass);
    EXPECT_EQ(router.Holding(2), shoot);
    EXPECT_TRUE(pass->GetComponent<ui::Button>()->Pressed());
    scene.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(scene.Input().PointerHeld());
    router.Up(2, 1190, 610);
    EXPECT_EQ(shootClicks, 1);
    EXPECT_EQ(passClicks, 0) << "the first finger still holds its button";
    router.Up(1, 1050, 610);
    EXPECT_EQ(passClicks, 1);
    scene.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(scene.Input().PointerHeld());
}

TEST_F(PointerRouterTest, LettingGoElsewhereEndsThePressWithoutAClick) {
    router.Down(0, 1050, 610);
    router.Up(0, 600, 300);
    EXPECT_EQ(passClicks, 0);
    EXPECT_EQ(Events(*pass), (std::vector<std::string>{"down", "up"})) << "what holds a press hears it end";
    EXPECT_FALSE(pass->GetComponent<ui::Button>()->Pressed());

    router.Down(0, 1050, 610);
    router.Cancel(0);
    EXPECT_EQ(passClicks, 0);
    // Cancel ends the press with an "up" as well, so the log now holds down, up, down, up, still
    // without a click.
    EXPECT_EQ(Events(*pass).size(), 4u);
}

TEST_F(PointerRouterTest, PositionsAreMappedFromTheScreenOntoTheCanvasAndItsMargins) {
    // A wide phone: the canvas is 1.5 times as large and 210 px in from each side.
    router.SetScreen(2340, 1080);
    router.Down(0, 210 + 1050 * 1.5f, 610 * 1.5f);
    EXPECT_EQ(router.Holding(0), pass);
    router.Up(0, 210 + 1050 * 1.5f, 610 * 1.5f);
    EXPECT_EQ(passClicks, 1);
    // The edge button sits in the left margin, at the very edge of the screen.
    router.Down(0, 30, 1000);
    // Pixel 30 maps to (30 - 210) / 1.5 = -120 and 1000 / 1.5 is about 667. The button covers -140
    // to -60 across and 620 to 700 down, so the point is inside.
    EXPECT_EQ(router.Holding(0), edge);
    router.Up(0, 30, 1000);
    EXPECT_EQ(edgeClicks, 1);
    router.Down(0, 30, 500);
    EXPECT_EQ(router.Holding(0), nullptr) << "empty margin";
    router.Up(0, 30, 500);
}

TEST_F(PointerRouterTest, AFreePointerShowsWhatItWouldPressAndAControlGoneWhileHeldIsForgotten) {
    router.Move(0, 1050, 610);
    EXPECT_TRUE(pass->GetComponent<ui::Button>()->Hovered());
    router.Move(0, 1190, 610);
    EXPECT_FALSE(pass->GetComponent<ui::Button>()->Hovered());
    EXPECT_TRUE(shoot->GetComponent<ui::Button>()->Hovered());

    router.Down(3, 1050, 610);
    // The node is destroyed while pointer 3 holds it. From here on pass must not be dereferenced,
    // so the checks go through the router and the counter.
    scene.Destroy(pass);
    scene.RunFrame(1.0 / 60.0);
    router.Up(3, 1050, 610);  // nothing left to deliver to, and no crash
    EXPECT_EQ(router.Holding(3), nullptr);
    EXPECT_EQ(passClicks, 0);
}

}  // namespace

namespace {

// On a touch screen a finger that lands just off a small control still presses it, the nearest
// where two are near; with a mouse, or as drawn, it presses nothing.
TEST_F(PointerRouterTest, OnATouchScreenAFingerJustOffASmallControlPressesIt) {
    Node& small = Button("Done", {600, 300, 60, 30}, edgeClicks);  // 60 x 30 about (630, 315)
    Node& left = Button("Left", {700, 500, 40, 30}, edgeClicks);
    Node& right = Button("Right", {760, 500, 40, 30}, edgeClicks);
    router.SetScreen(1280, 720);
    scene.Input().SetTouchTargetPixels(88.0f);
    const struct {
        const char* name;
        bool touch;
        float x, y;
        Node* pressed;
    } cases[] = {
        {"on it", false, 630, 315, &small},
        {"a mouse just below it", false, 630, 350, nullptr},
        {"a finger just below it", true, 630, 350, &small},
        {"a finger beside it", true, 665, 315, &small},
        {"a finger too far off", true, 630, 365, nullptr},
        {"a finger between two small buttons takes the nearer", true, 752, 515, &right},
        {"and the other one nearer the other", true, 746, 540, &left},
        {"a large button is pressed as drawn", true, 1115, 610, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Input().SetTouchScreen(c.touch);
        router.Down(1, c.x, c.y);
        EXPECT_EQ(router.Holding(1), c.pressed);
        router.Cancel(1);
    }
}

// What stands against an edge of the screen keeps clear of what covers its edges (a notch): it
// is drawn and pressed inside the safe area; what fills the screen still fills all of it.
TEST_F(PointerRouterTest, WhatStandsAgainstTheScreensEdgeStaysInsideTheSafeArea) {
    router.SetScreen(1280, 720);
    scene.Input().SetScreenSafeArea({0.05f, 0.0f, 0.0f, 0.1f});
    const ui::Rect area = ui::AreaOf(*edge, router.Mapping().ScreenRect());
    EXPECT_FLOAT_EQ(area.x, 64.0f) << "5 % of the width in from the left";
    EXPECT_FLOAT_EQ(area.y + area.height, 628.0f) << "as far up from 10 % of the height as it was from the bottom";
    router.Down(1, 100, 610);
    EXPECT_EQ(router.Holding(1), edge);
    router.Cancel(1);
    router.Down(1, 30, 690);
    EXPECT_EQ(router.Holding(1), nullptr) << "under the notch, where it no longer is";
    router.Cancel(1);
    const ui::Rect placed = ui::Place(ui::RectLayout(ui::Rect{0, 0, 10, 10}), ui::Rect{0, 0, 1280, 720},
                                      ui::Rect{0, 0, 1280, 720}, ui::SafePart(scene, {0, 0, 1280, 720}));
    EXPECT_FLOAT_EQ(placed.x, 0.0f) << "placed in its parent, not on the screen, it does not move";
}

}  // namespace
