#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PressLog.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/PointerRouter.h"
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
        layout.anchor = ui::Anchor::bottomLeft;
        layout.onScreen = true;
    }
    Node& Button(const char* name, ui::Rect rect, int& clicks) {
        Node& node = scene.CreateNode(name);
        node.AddComponent<ui::RectLayout>(rect);
        node.AddComponent<ui::Picture>();
        node.AddComponent<ui::Button>().AddAction([&clicks] { ++clicks; });
        node.AddComponent<PressLog>();
        return node;
    }
    static const std::vector<std::string>& Events(Node& node) { return node.GetComponent<PressLog>()->events; }

    Scene scene;
    ui::PointerRouter router{scene};
    int passClicks = 0, shootClicks = 0, edgeClicks = 0;
    Node* pass = nullptr;
    Node* shoot = nullptr;
    Node* edge = nullptr;
};

TEST_F(PointerRouterTest, TwoFingersPressTwoControlsAtOnceAndEachReleaseGoesToItsOwn) {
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
    scene.Destroy(pass);
    scene.RunFrame(1.0 / 60.0);
    router.Up(3, 1050, 610);  // nothing left to deliver to, and no crash
    EXPECT_EQ(router.Holding(3), nullptr);
    EXPECT_EQ(passClicks, 0);
}

}  // namespace
