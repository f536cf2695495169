/*
 * Follows a press from a point or a node to the components that react to it. ControlAt picks the
 * control drawn topmost at a point, IsCovered tells whether something drawn later hides a node,
 * and PointerDown, PointerUp and Click deliver to the components and return whether the node was
 * reached. Buttons and toggles then run their actions, which the ActionRegistry can supply from a
 * name and an argument. Drawing order matters throughout: the tests create nodes in the order in
 * which they are drawn.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PressLog.h"
#include "host/Log.h"
#include "host/Scene.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"

namespace {

using host::Node;
using host::Scene;
namespace ui = host::ui;

using ui_test::PressLog;

TEST(PressRouting, DeliversPressesToEveryComponentOfTheControlsNode) {
    Scene scene;
    Node& node = scene.CreateNode("Pass");
    auto& first = node.AddComponent<PressLog>();
    // A node may carry two components of one type, and both must hear the press, not just the
    // first one found.
    auto& second = node.AddComponent<PressLog>();
    EXPECT_TRUE(ui::PointerDown(node));
    EXPECT_TRUE(ui::PointerUp(node));
    EXPECT_EQ(first.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"down", "up"}));
}

TEST(PressRouting, AButtonRunsItsActionsOnAClickWhileInteractableAndActive) {
    Scene scene;
    Node& panel = scene.CreateNode("Panel");
    Node& node = scene.CreateNode("Play", &panel);
    auto& button = node.AddComponent<ui::Button>();
    int calls = 0;
    button.AddAction([&] { ++calls; });

    EXPECT_TRUE(ui::Click(node));
    EXPECT_EQ(calls, 1);

    // The result says that the node was reached, not that an action ran. The button counts a click
    // only when a press came before the release.
    EXPECT_TRUE(ui::PointerUp(node));
    EXPECT_EQ(calls, 1) << "a release without a press is no click";

    button.SetInteractable(false);
    EXPECT_TRUE(ui::Click(node)) << "the press still reaches the node";
    EXPECT_EQ(calls, 1);

    button.SetInteractable(true);
    // Switching off the parent is enough to make the button unreachable, though its own active
    // flag was not changed.
    panel.SetActive(false);
    EXPECT_FALSE(ui::Click(node));
    EXPECT_EQ(calls, 1);
}

TEST(PressRouting, AFailingActionIsReportedAndTheNextStillRuns) {
    Scene scene;
    // The capture has to exist before the click so that the error lands in it.
    host::LogCapture log;
    Node& node = scene.CreateNode("Play");
    auto& button = node.AddComponent<ui::Button>();
    bool second = false;
    // The failing action is added first, so an exception that escaped the button would keep the
    // second from running.
    button.AddAction([] { throw std::runtime_error("broken"); });
    button.AddAction([&] { second = true; });
    ui::Click(node);
    EXPECT_TRUE(second);
    // This one asserts, because the lines after it index the first error. They expect both the
    // exception's text and the node's name in it.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("broken"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("Play"), std::string::npos);
}

// A widget at a place on the reference canvas, relative to its parent.
Node& Widget(Scene& scene, const char* name, ui::Rect rect, Node* parent = nullptr) {
    Node& node = scene.CreateNode(name, parent);
    node.AddComponent<ui::RectLayout>(rect);
    return node;
}

TEST(PressRouting, ABlockerCatchesPressesWithinItsAreaForWhatIsDrawnBeforeIt) {
    Scene scene;
    // The half sits at the canvas origin, so its children's positions can be read as canvas
    // positions.
    Node& half = Widget(scene, "HomeHalf", {0, 0, 640, 720});
    Node& row = Widget(scene, "Row0", {10, 10, 300, 30}, &half);
    row.AddComponent<ui::Button>();
    auto& log = row.AddComponent<PressLog>();
    // Row0 spans 10 to 310 across and 10 to 40 down, wholly inside this 640 x 360 area, and it was
    // created earlier, so it is covered.
    Node& blocker = Widget(scene, "ClickBlocker", {0, 0, 640, 360}, &half);
    blocker.AddComponent<ui::ClickBlocker>();
    Node& below = Widget(scene, "LowRow", {10, 400, 300, 30}, &half);  // outside the blocker's area
    auto& lowLog = below.AddComponent<PressLog>();
    // This row overlaps the blocker's area too; only its later place in the drawing order keeps it
    // free.
    Node& after = Widget(scene, "DrawnOnTop", {320, 10, 300, 30}, &half);
    after.AddComponent<ui::Button>();

    EXPECT_TRUE(ui::IsCovered(row));
    EXPECT_FALSE(ui::PointerDown(row));
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ui::IsCovered(below)) << "a blocker covers only its own area";
    EXPECT_TRUE(ui::PointerDown(below));
    EXPECT_EQ(lowLog.events.size(), 1u);
    EXPECT_FALSE(ui::IsCovered(after)) << "drawn after the blocker";

    // An inactive blocker covers nothing. The count of 1 below also shows that the refused press
    // was not stored and delivered late.
    blocker.SetActive(false);
    EXPECT_TRUE(ui::PointerDown(row));
    EXPECT_EQ(log.events.size(), 1u);
}

TEST(PressRouting, APressAtAPointGoesToTheControlDrawnTopmostThereOrToNothing) {
    Scene scene;
    const ui::Rect screen{0, 0, 1280, 720};
    Node& menu = Widget(scene, "Menu", {0, 0, 1280, 720});
    Node& play = Widget(scene, "Play", {500, 300, 200, 60}, &menu);
    play.AddComponent<ui::Picture>();
    play.AddComponent<ui::Button>();
    // The caption fills the button, so a press in the middle meets the text first and has to be
    // traced up to the parent that holds the button.
    Widget(scene, "Text", {0, 0, 200, 60}, &play).AddComponent<ui::Text>("Play");
    Node& banner = Widget(scene, "Banner", {0, 650, 1280, 70}, &menu);
    banner.AddComponent<ui::Picture>();
    // It spans the whole canvas but has no picture yet, so it does not hide the menu in the cases
    // below.
    Node& later = Widget(scene, "Later", {0, 0, 1280, 720});  // a screen drawn over the menu

    struct Case {
        const char* what;
        float x, y;
        Node* expected;
    };
    // The button covers x from 500 and y from 300, with the left and top edges included: 500 hits
    // and 499 misses. The banner covers y from 650 to 720, so 680 meets its picture, yet no button
    // is found there.
    const std::vector<Case> cases = {
        {"on the caption: it belongs to the button", 600, 330, &play},
        {"on the button's edge", 500, 300, &play},
        {"just outside it", 499, 300, nullptr},
        {"on a picture that belongs to no control", 600, 680, nullptr},
        {"on empty canvas", 100, 100, nullptr},
        {"beyond the canvas", 1400, 330, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::ControlAt(scene, c.x, c.y, screen), c.expected) << c.what;

    // This picture belongs to no control, so the press ends at it and does not fall through to the
    // button beneath.
    later.AddComponent<ui::Picture>();
    EXPECT_EQ(ui::ControlAt(scene, 600, 330, screen), nullptr) << "a full-screen picture drawn later covers it";
    EXPECT_TRUE(ui::IsCovered(play));
    later.SetActive(false);
    EXPECT_EQ(ui::ControlAt(scene, 600, 330, screen), &play);
}

TEST(PressRouting, AToggleFlipsOnAClickAndAGroupKeepsOneOn) {
    Scene scene;
    Node& group = scene.CreateNode("Attacking");
    group.AddComponent<ui::ToggleGroup>();
    std::vector<ui::Toggle*> toggles;
    std::vector<std::string> pressed;
    for (const char* name : {"Slow", "Normal", "Fast"}) {
        Node& n = scene.CreateNode(name, &group);
        auto& t = n.AddComponent<ui::Toggle>();
        // The name is captured by value because the loop variable changes; the literal it points
        // to lasts for the whole program.
        t.AddAction([&pressed, name] { pressed.push_back(name); });
        toggles.push_back(&t);
    }
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(pressed.empty()) << "setting the state calls nothing";

    // One click does two things: it turns Fast on and, through the group, Normal off. Only the
    // clicked toggle runs its action.
    ui::Click(toggles[2]->GetNode());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Fast"}));

    // The group refuses to switch off its last toggle, and as nothing changes, no action runs
    // either.
    ui::Click(toggles[2]->GetNode());
    EXPECT_TRUE(toggles[2]->IsOn()) << "a group's toggle that is on stays on";
    EXPECT_EQ(pressed.size(), 1u);

    // With no group above it, a toggle may go off again on the second click.
    Node& lone = scene.CreateNode("Sound");
    auto& sound = lone.AddComponent<ui::Toggle>();
    ui::Click(lone);
    EXPECT_TRUE(sound.IsOn());
    ui::Click(lone);
    EXPECT_FALSE(sound.IsOn());
}

TEST(Widgets, ButtonCaptionIsTheTextOfItsChildNamedText) {
    Scene scene;
    Node& node = scene.CreateNode("Resume");
    auto& button = node.AddComponent<ui::Button>();
    EXPECT_EQ(button.Caption(), nullptr);
    // The caption was null a moment ago and is found now, so the child is looked up on request and
    // may be added after the button.
    scene.CreateNode("Text", &node).AddComponent<ui::Text>("Resume");
    ASSERT_NE(button.Caption(), nullptr);
    button.Caption()->SetValue("2nd Half");
    EXPECT_EQ(node.FindChild("Text")->GetComponent<ui::Text>()->Value(), "2nd Half");
}

TEST(Widgets, PictureFillIsClampedAndAnUnknownImageIsEmpty) {
    Scene scene;
    auto& picture = scene.CreateNode("Energy").AddComponent<ui::Picture>();
    picture.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(picture.FillAmount(), 1.0f);
    picture.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(picture.FillAmount(), 0.0f);
    // The path is kept even though no image loads from it, so callers must be ready for a null
    // Image.
    picture.SetImage("No/Such/Picture");
    EXPECT_EQ(picture.Path(), "No/Such/Picture");
    EXPECT_EQ(picture.Image(), nullptr);
}

TEST(ActionRegistry, BindsEachArgumentKindAndRejectsMismatches) {
    Scene scene;
    Node& control = scene.CreateNode("HomeRow3");
    ui::ActionRegistry actions;
    std::vector<std::string> calls;
    actions.Register("ChangeStateToSelectSides", [&] { calls.push_back("sides"); });
    actions.RegisterText("SelectTeam", [&](const std::string& side) { calls.push_back("team " + side); });
    actions.RegisterNumber("PlayerSelectHomeSide",
                           [&](int player) { calls.push_back("home " + std::to_string(player)); });
    actions.RegisterControl("ChangeHomeTeamFormation", [&](Node& n) { calls.push_back("formation " + n.Name()); });

    // Bind returns a callable, and the second pair of parentheses runs it at once. The four fields
    // are the action's name, the argument kind, the text and the number; the kind decides which is
    // passed on, and for the control kind it is the node given to Bind.
    actions.Bind({"ChangeStateToSelectSides", ui::ArgumentKind::none, {}, 0}, control)();
    actions.Bind({"SelectTeam", ui::ArgumentKind::text, "home", 0}, control)();
    actions.Bind({"PlayerSelectHomeSide", ui::ArgumentKind::number, {}, 2}, control)();
    actions.Bind({"ChangeHomeTeamFormation", ui::ArgumentKind::control, {}, 0}, control)();
    EXPECT_EQ(calls, (std::vector<std::string>{"sides", "team home", "home 2", "formation HomeRow3"}));

    // These calls have no second pair of parentheses: a bad binding fails when it is made, not
    // when the control is pressed. The kind must match the registration in both directions.
    EXPECT_THROW(actions.Bind({"NoSuchAction", ui::ArgumentKind::none, {}, 0}, control), ui::BindingError);
    EXPECT_THROW(actions.Bind({"SelectTeam", ui::ArgumentKind::none, {}, 0}, control), ui::BindingError);
    EXPECT_THROW(actions.Bind({"ChangeStateToSelectSides", ui::ArgumentKind::text, "x", 0}, control), ui::BindingError);
    // Names are shared across the argument kinds, so SelectTeam, registered with a text, cannot be
    // registered again without one.
    EXPECT_THROW(actions.Register("SelectTeam", [] {}), ui::BindingError);
}

}  // namespace
