/*
 * Checks how raw input (keys, controllers, pointer, axes and timed scripts) turns into the state a
 * frame sees. Changes made between two frames are gathered and show up at the next BeginFrame,
 * which also ends the went-down and went-up marks of the frame before. Most tests therefore change
 * something, call BeginFrame with a rising time and then query. The first two run a whole Scene
 * instead, with a ButtonProbe that records what a component sees in its physics steps and ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace {

using host::Scene;
using host::input::InputMap;
using host::input::InputScript;
using host::input::InputSystem;

constexpr double kFrame = 1.0 / 60.0;

// The bindings cover the cases the tests need: two keys on one button, two opposing keys on one
// axis, and a stick that feeds both an axis of its own and the shared Horizontal. The pad is the
// first entry in controllers, so it serves slot 0.
InputMap TestMap() {
    InputMap map;
    map.keyboard.BindButton("Space", "Pass/Press");
    map.keyboard.BindButton("Return", "Submit");
    map.keyboard.BindButton("KeypadEnter", "Submit");
    map.keyboard.BindAxis("LeftArrow", "Horizontal", -1.0f);
    map.keyboard.BindAxis("RightArrow", "Horizontal", 1.0f);
    host::input::ControllerMap pad;
    pad.buttons["South"] = {"JoyStickOnePass/Press"};
    pad.axes["LeftStickX"] = {"JoyStickOneHorizontal", "Horizontal"};
    map.controllers.push_back(pad);
    return map;
}

// The fields are in the order down, held, up, which the braced lists in the tests rely on. The
// defaulted comparison lets whole vectors of states be compared at once.
struct FrameState {
    bool down = false;
    bool held = false;
    bool up = false;
    bool operator==(const FrameState&) const = default;
};

// What a component sees of one button in the first physics step and in the tick of each frame.
struct ButtonProbe : host::Component {
    explicit ButtonProbe(std::string button_) : button(std::move(button_)) {}
    void PhysicsTick() override {
        const auto& input = GetScene().Input();
        // A frame can run several physics steps. Remembering the frame count keeps the first and
        // skips the others, so physics holds at most one entry a frame.
        if (GetScene().GetTime().frameCount != lastPhysicsFrame) {
            lastPhysicsFrame = GetScene().GetTime().frameCount;
            physics.push_back({input.GetButtonDown(button), input.GetButton(button), input.GetButtonUp(button)});
        }
    }
    void Tick() override {
        const auto& input = GetScene().Input();
        ticks.push_back({input.GetButtonDown(button), input.GetButton(button), input.GetButtonUp(button)});
    }
    std::string button;
    // Starts at the largest value, which no real frame count reaches here, so the very first
    // physics step is recorded whatever number counting starts from.
    std::uint64_t lastPhysicsFrame = ~std::uint64_t{0};
    std::vector<FrameState> physics;
    std::vector<FrameState> ticks;
};

TEST(InputSystem, ScriptedPressIsDownForOneFrameHeldUntilReleaseAndUpForOneFrame) {
    Scene scene;
    scene.Input().SetMap(TestMap());
    auto& probe = scene.CreateNode("probe").AddComponent<ButtonProbe>("Pass/Press");
    // Frame n starts at n/60 s: the press is first seen in frame 3, the release in frame 6.
    scene.Input().Play(InputScript().PressKey(3 * kFrame, "Space").ReleaseKey(6 * kFrame, "Space"));
    for (int i = 0; i < 8; ++i) scene.RunFrame(kFrame);

    // The first RunFrame is frame 1, so frame 3 is at index 2 and frame 6 at index 5. Held is
    // already true in the frame of the press and already false in the frame of the release.
    const std::vector<FrameState> expected = {
        {}, {}, {true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {}, {}};
    EXPECT_EQ(probe.ticks, expected);
    // Both events have been handed out by frame 6, so nothing is left waiting.
    EXPECT_TRUE(scene.Input().ScriptFinished());
}

TEST(InputSystem, ThePressIsSeenByTheFirstPhysicsStepOfItsFrame) {
    Scene scene;
    scene.Input().SetMap(TestMap());
    auto& probe = scene.CreateNode("probe").AddComponent<ButtonProbe>("Pass/Press");
    scene.Input().Play(InputScript().PressKey(0.0, "Space"));
    // 0.04 s frames: two physics steps each, so the probe samples every frame's first step.
    for (int i = 0; i < 3; ++i) scene.RunFrame(0.04);
    ASSERT_EQ(probe.physics.size(), 3u);
    // Physics already sees the press in the frame it arrives in, so input has to be brought up to
    // date before the physics steps. If that happened only before the ticks, this entry would be
    // empty.
    EXPECT_EQ(probe.physics[0], (FrameState{true, true, false}));
    EXPECT_EQ(probe.physics[1], (FrameState{false, true, false}));
    EXPECT_EQ(probe.ticks[0], (FrameState{true, true, false}));
}

TEST(InputSystem, PressAndReleaseBetweenTwoFramesGiveDownAndUpInOneFrame) {
    InputSystem input(TestMap());
    input.BeginFrame(0.0);
    // Both calls fall between two BeginFrame calls. The next frame has to report both edges even
    // though the key is up again by then, or a quick tap would be lost.
    input.PressKey("Space");
    input.ReleaseKey("Space");
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Pass/Press"));
    EXPECT_TRUE(input.GetButtonUp("Pass/Press"));
    EXPECT_FALSE(input.GetButton("Pass/Press"));
    EXPECT_TRUE(input.AnyKeyDown());
    // Nothing new has happened, so this call only clears the marks of the frame before.
    input.BeginFrame(2 * kFrame);
    EXPECT_FALSE(input.GetButtonDown("Pass/Press"));
    EXPECT_FALSE(input.GetButtonUp("Pass/Press"));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST(InputSystem, TwoKeysOnOneButtonHoldItUntilBothAreReleased) {
    InputSystem input(TestMap());
    input.PressKey("Return");
    input.BeginFrame(0.0);
    input.PressKey("KeypadEnter");
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.GetButtonDown("Submit")) << "already held: no second went-down";
    // The button follows its keys together: it goes up when the last one is released, so letting
    // go of Return changes nothing while KeypadEnter is held.
    input.ReleaseKey("Return");
    input.BeginFrame(2 * kFrame);
    EXPECT_TRUE(input.GetButton("Submit"));
    EXPECT_FALSE(input.GetButtonUp("Submit"));
    input.ReleaseKey("KeypadEnter");
    input.BeginFrame(3 * kFrame);
    EXPECT_FALSE(input.GetButton("Submit"));
    EXPECT_TRUE(input.GetButtonUp("Submit"));
}

TEST(InputSystem, RepeatedPressOfAHeldKeyIsNoNewPress) {
    InputSystem input(TestMap());
    input.PressKey("Space");
    input.BeginFrame(0.0);
    // A second press of a key that is already down, such as a keyboard's auto-repeat, changes
    // nothing. It isn't counted either: the single release below is enough to let the button go.
    input.PressKey("Space");
    input.BeginFrame(kFrame);
    EXPECT_FALSE(input.GetButtonDown("Pass/Press"));
    EXPECT_FALSE(input.AnyKeyDown());
    input.ReleaseKey("Space");
    input.BeginFrame(2 * kFrame);
    EXPECT_TRUE(input.GetButtonUp("Pass/Press"));
}

TEST(InputSystem, AxesTakeTheStrongestSourceAndOpposingKeysCancel) {
    InputSystem input(TestMap());
    // The pad has to be connected before its axis is set, since input for an unconnected slot is
    // ignored.
    input.ConnectController(0, "Pad");
    input.PressKey("LeftArrow");
    input.BeginFrame(0.0);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);

    // Both arrows are now held and their values are added: -1 + 1 = 0.
    input.PressKey("RightArrow");
    input.BeginFrame(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);

    input.SetControllerAxis(0, "LeftStickX", 0.4f);
    input.SetStick(-0.6f, 0.25f);
    // Horizontal now has three sources: the arrows at 0, the pad at 0.4 and the stick at -0.6. The
    // largest magnitude wins and keeps its sign, giving -0.6. The pad's own axis has only the pad
    // behind it, so it stays at 0.4.
    input.BeginFrame(2 * kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f);
    EXPECT_FLOAT_EQ(input.GetAxis("JoyStickOneHorizontal"), 0.4f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.25f);

    // 3.0 is cut to 1.0, which still outweighs the stick's -0.6.
    input.SetAxis("Horizontal", 3.0f);  // clamped
    input.BeginFrame(3 * kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    // An unknown axis reads as 0 and is no error.
    EXPECT_FLOAT_EQ(input.GetAxis("NoSuchAxis"), 0.0f);
}

TEST(InputSystem, ControllerButtonsFeedTheirSlotsNamesAndCountAsKeys) {
    InputSystem input(TestMap());
    input.SetControllerButton(0, "South", true);  // not connected yet: ignored
    input.BeginFrame(0.0);
    EXPECT_FALSE(input.GetButton("JoyStickOnePass/Press"));

    input.ConnectController(0, "Pad");
    input.SetControllerButton(0, "South", true);
    input.BeginFrame(kFrame);
    EXPECT_TRUE(input.GetButtonDown("JoyStickOnePass/Press"));
    // The pad's button has a name of its own, so pressing it leaves the keyboard's Pass/Press
    // alone.
    EXPECT_FALSE(input.GetButton("Pass/Press"));
    EXPECT_TRUE(input.AnyKeyDown());

    // No release is sent for the button. Disconnecting has to make one, or the button would stay
    // held with no pad left to let it go.
    input.DisconnectController(0);
    input.BeginFrame(2 * kFrame);
    EXPECT_TRUE(input.GetButtonUp("JoyStickOnePass/Press")) << "unplugging releases what was held";
}

TEST(InputSystem, ControllerNamesListSlotsUpToTheLastConnectedOne) {
    InputSystem input;
    EXPECT_TRUE(input.ControllerNames().empty());
    input.ConnectController(1, "Second pad");
    // A name's position is its slot number, so an empty slot below a connected one is kept as an
    // empty string. Empty slots past the last connected one are dropped, as the final check shows.
    EXPECT_EQ(input.ControllerNames(), (std::vector<std::string>{"", "Second pad"}));
    input.ConnectController(0, "First pad");
    EXPECT_EQ(input.ControllerNames(), (std::vector<std::string>{"First pad", "Second pad"}));
    input.DisconnectController(1);
    EXPECT_EQ(input.ControllerNames(), (std::vector<std::string>{"First pad"}));
}

TEST(InputSystem, EscapeAnyKeyAndPointer) {
    InputSystem input(TestMap());
    // Script times are on the same clock as the times given to BeginFrame. An event is due once
    // the frame's time reaches it, and an equal time counts: the events at 0.1 show up in the
    // frame at 0.1.
    input.Play(InputScript().PressKey(0.1, "Escape").PointerDown(0.1).PointerUp(0.2).PressButton(0.3, "Submit"));
    input.BeginFrame(0.05);
    EXPECT_FALSE(input.EscapeDown());
    input.BeginFrame(0.1);
    EXPECT_TRUE(input.EscapeDown());
    EXPECT_TRUE(input.AnyKeyDown()) << "escape is a key";
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    input.BeginFrame(0.15);
    EXPECT_FALSE(input.EscapeDown());
    // The script never releases Escape, so it stays held while its went-down mark lasts one frame
    // only.
    EXPECT_TRUE(input.GetKey("Escape"));
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    input.BeginFrame(0.2);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerUp());
    input.BeginFrame(0.3);
    EXPECT_TRUE(input.GetButtonDown("Submit")) << "a script may press a virtual button directly";
}

TEST(InputSystem, APointerTapBetweenTwoFramesIsHeldForOneFrame) {
    InputSystem input(TestMap());
    input.SetPointer(true);
    input.SetPointer(false);
    // The pointer differs from buttons here: a button tapped between frames reads as not held,
    // while a tapped pointer reads as held for the one frame that reports its edges.
    input.BeginFrame(0.1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld()) << "a prompt that waits for the pointer held sees a quick tap";
    EXPECT_TRUE(input.PointerUp());
    input.BeginFrame(0.2);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.PointerDown());
}

TEST(InputSystem, ScriptsPlayedLaterMergeByTime) {
    InputSystem input(TestMap());
    input.Play(InputScript().PressButton(0.2, "B"));
    // This script is added second but starts earlier. Its press has to come out at 0.1, ahead of
    // the one at 0.2 that was queued first, so events are ordered by time and not by when they
    // were added.
    input.Play(InputScript().PressButton(0.1, "A").ReleaseButton(0.3, "A"));
    input.BeginFrame(0.1);
    EXPECT_TRUE(input.GetButtonDown("A"));
    EXPECT_FALSE(input.GetButton("B"));
    input.BeginFrame(0.2);
    EXPECT_TRUE(input.GetButtonDown("B"));
    input.BeginFrame(0.3);
    EXPECT_TRUE(input.GetButtonUp("A"));
    // Finished means that no events are left to hand out, not that everything has been let go: the
    // button pressed at 0.2 is never released.
    EXPECT_TRUE(input.ScriptFinished());
}

}  // namespace
