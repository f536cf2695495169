// The on-screen stick and buttons of touch screens, pressed through the pointer router as a
// finger presses them: the stick comes under the thumb where it lands and pushes the input
// layer's stick as far and in the direction the thumb is dragged; a button holds its virtual
// button while a finger is on it, alongside any key; and on a screen that takes no touches none of
// it is drawn or pressed.

#include <gtest/gtest.h>

#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/input/OnScreenButton.h"
#include "host/input/OnScreenStick.h"
#include "host/render/DrawList.h"
#include "host/ui/Canvas.h"
#include "host/ui/PointerRouter.h"
#include "host/ui/Press.h"
#include "host/ui/TouchOnly.h"
#include "host/ui/Widgets.h"

namespace {

using host::Node;
using host::input::OnScreenButton;
using host::input::OnScreenStick;
namespace ui = host::ui;

constexpr double kFrame = 1.0 / 60.0;

// On the 1280 x 720 reference canvas (a screen of that size): the stick over the left half with its
// ring resting at (100, 500), and a pass button at the right, all under one touch-only node.
class OnScreenControlsTest : public ::testing::Test {
protected:
    OnScreenControlsTest() {
        host::input::InputMap map;
        map.keyboard.BindButton("Space", "Pass/Press");
        scene.Input().SetMap(map);
        scene.Input().SetTouchScreen(true);
        Node& controls = scene.CreateNode("TouchControls");
        controls.AddComponent<ui::TouchOnly>();
        Node& stickNode = scene.CreateNode("Stick", &controls);
        stickNode.AddComponent<ui::RectLayout>(ui::Rect{0, 0, 640, 720});
        Part(stickNode, OnScreenStick::kBase, {100, 500, 200, 200});
        Part(stickNode, OnScreenStick::kKnob, {150, 550, 100, 100});
        stick = &stickNode.AddComponent<OnScreenStick>();
        stick->radius = 80.0f;
        stick->deadZone = 0.1f;
        Node& passNode = scene.CreateNode("Pass", &controls);
        passNode.AddComponent<ui::RectLayout>(ui::Rect{1000, 560, 120, 120});
        passNode.AddComponent<ui::Picture>();
        pass = &passNode.AddComponent<OnScreenButton>("Pass/Press");
        scene.RunFrame(kFrame);
    }
    static void Part(Node& parent, const char* name, ui::Rect rect) {
        Node& node = parent.GetScene().CreateNode(name, &parent);
        node.AddComponent<ui::RectLayout>(rect);
        node.AddComponent<ui::Picture>();
    }
    ui::Rect Area(const char* name) const {
        return ui::AreaOf(*stick->GetNode().FindChild(name), ui::CanvasMapping::Reference());
    }
    float Horizontal() { return scene.Input().GetAxis("Horizontal"); }
    float Vertical() { return scene.Input().GetAxis("Vertical"); }

    host::Scene scene;
    ui::PointerRouter router{scene};
    OnScreenStick* stick = nullptr;
    OnScreenButton* pass = nullptr;
};

TEST_F(OnScreenControlsTest, TheStickComesUnderTheThumbAndPushesTheWayItIsDragged) {
    router.Down(1, 300, 300);
    scene.RunFrame(kFrame);
    EXPECT_EQ(Horizontal(), 0.0f) << "a thumb put down pushes nothing yet";
    const ui::Rect base = Area(OnScreenStick::kBase);
    EXPECT_FLOAT_EQ(base.x + base.width / 2, 300.0f) << "the ring is centred under the thumb";
    EXPECT_FLOAT_EQ(base.y + base.height / 2, 300.0f);

    struct Case {
        float dx, dy;  // the drag from where the thumb landed, canvas pixels (y down)
        float horizontal, vertical;
        float knobX;  // the knob's centre: under the thumb, up to the ring's reach
    };
    const Case cases[] = {
        {40, 0, 0.5f, 0.0f, 340},     // half way to the right
        {0, -80, 0.0f, 1.0f, 300},    // up the screen is +1
        {-160, 0, -1.0f, 0.0f, 220},  // past the ring's reach: full push, no more
        {60, 80, 0.6f, -0.8f, 348},   // a slant beyond the reach keeps its direction
        {5, 0, 0.0f, 0.0f, 305},      // inside the dead zone: no push
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.dx << ", " << c.dy);
        router.Move(1, 300 + c.dx, 300 + c.dy);
        scene.RunFrame(kFrame);
        EXPECT_NEAR(Horizontal(), c.horizontal, 1e-5f);
        EXPECT_NEAR(Vertical(), c.vertical, 1e-5f);
        const ui::Rect knob = Area(OnScreenStick::kKnob);
        EXPECT_NEAR(knob.x + knob.width / 2, c.knobX, 1e-3f) << "the knob follows within the ring";
    }
}

TEST_F(OnScreenControlsTest, LiftingTheThumbLetsTheStickGoBackToRest) {
    router.Down(1, 300, 300);
    router.Move(1, 380, 300);
    scene.RunFrame(kFrame);
    ASSERT_FLOAT_EQ(Horizontal(), 1.0f);
    router.Up(1, 380, 300);
    scene.RunFrame(kFrame);
    EXPECT_EQ(Horizontal(), 0.0f);
    EXPECT_FALSE(stick->Held());
    EXPECT_EQ(Area(OnScreenStick::kBase), (ui::Rect{100, 500, 200, 200})) << "the ring is back where the data put it";

    // A thumb taken away by the system (a call coming in) lets go too.
    router.Down(1, 300, 300);
    router.Move(1, 300, 220);
    scene.RunFrame(kFrame);
    ASSERT_FLOAT_EQ(Vertical(), 1.0f);
    router.Cancel(1);
    scene.RunFrame(kFrame);
    EXPECT_EQ(Vertical(), 0.0f);
}

TEST_F(OnScreenControlsTest, AButtonHoldsItsVirtualButtonWhileAFingerIsOnItBesideTheStick) {
    router.Down(1, 300, 300);
    router.Move(1, 380, 300);
    router.Down(2, 1060, 620);
    scene.RunFrame(kFrame);
    EXPECT_TRUE(scene.Input().GetButtonDown("Pass/Press"));
    EXPECT_FLOAT_EQ(Horizontal(), 1.0f) << "the other thumb still steers";
    scene.RunFrame(kFrame);
    EXPECT_TRUE(scene.Input().GetButton("Pass/Press"));
    EXPECT_FALSE(scene.Input().GetButtonDown("Pass/Press")) << "went down once";

    // The key held as well: the button stays held until both have let go.
    scene.Input().PressKey("Space");
    router.Up(2, 1060, 620);
    scene.RunFrame(kFrame);
    EXPECT_TRUE(scene.Input().GetButton("Pass/Press"));
    scene.Input().ReleaseKey("Space");
    scene.RunFrame(kFrame);
    EXPECT_FALSE(scene.Input().GetButton("Pass/Press"));
}

TEST_F(OnScreenControlsTest, OffTouchScreensTheControlsAreNeitherDrawnNorPressed) {
    const auto pictures = [this] {
        host::render::DrawList list;
        host::render::Extract(scene, host::render::PictureTime{}, list, {1280.0f, 720.0f});
        return list.widgets.size();
    };
    const std::size_t onTouch = pictures();
    EXPECT_GE(onTouch, 3u) << "the ring, the knob and the button";

    scene.Input().SetTouchScreen(false);
    EXPECT_EQ(pictures(), 0u);
    EXPECT_TRUE(ui::HiddenOffTouchScreens(pass->GetNode()));
    router.Down(0, 1060, 620);
    router.Down(1, 300, 300);
    router.Move(1, 380, 300);
    scene.RunFrame(kFrame);
    EXPECT_FALSE(scene.Input().GetButton("Pass/Press")) << "a mouse click where the button would be";
    EXPECT_EQ(Horizontal(), 0.0f);
    EXPECT_EQ(router.Holding(0), nullptr);
}

}  // namespace
