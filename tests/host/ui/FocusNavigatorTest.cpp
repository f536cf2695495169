// The keyboard on the menus: the focus moves to the nearest control the way an arrow points,
// Enter presses what has the focus (held while the key is held), Escape presses the way back of
// the screen in front.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PressLog.h"
#include "host/Scene.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Widgets.h"

namespace {

using host::Node;
using host::Scene;
namespace ui = host::ui;
using Direction = ui::FocusNavigator::Direction;

// A menu of three buttons, two side by side above one, with Back as its way back; and a dialog
// of one button that can be shown over it.
class FocusNavigatorTest : public ::testing::Test {
protected:
    FocusNavigatorTest() {
        menu = &Screen("Menu", "Back");
        left = &Button(*menu, "Left", {400, 200, 200, 60});
        right = &Button(*menu, "Right", {700, 200, 200, 60});
        back = &Button(*menu, "Back", {550, 400, 200, 60});
        dialog = &Screen("Dialog", "");
        ok = &Button(*dialog, "Ok", {540, 300, 200, 60});
        dialog->SetActive(false);
    }
    Node& Screen(const char* name, const char* cancel) {
        Node& node = scene.CreateNode(name);
        node.AddComponent<ui::RectLayout>(ui::Rect{0, 0, 1280, 720});
        node.AddComponent<ui::Panel>().cancel = cancel;
        return node;
    }
    Node& Button(Node& parent, const char* name, ui::Rect rect) {
        Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<ui::RectLayout>(rect);
        node.AddComponent<ui::Picture>();
        node.AddComponent<ui::Button>().AddAction([this, name] { clicks.push_back(name); });
        node.AddComponent<ui_test::PressLog>();
        return node;
    }
    static const std::vector<std::string>& Events(Node& node) { return node.GetComponent<ui_test::PressLog>()->events; }

    Scene scene;
    ui::FocusNavigator focus{scene};
    std::vector<std::string> clicks;
    Node *menu = nullptr, *left = nullptr, *right = nullptr, *back = nullptr, *dialog = nullptr, *ok = nullptr;
};

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestControlThatWayAndEnterPressesIt) {
    EXPECT_EQ(focus.Focused(), nullptr) << "no focus until a key asks for one";
    EXPECT_EQ(focus.Press(), nullptr);
    focus.Move(Direction::right);
    EXPECT_EQ(focus.Focused(), left) << "the first move lands on the screen's first control";
    focus.Move(Direction::right);
    EXPECT_EQ(focus.Focused(), right);
    focus.Move(Direction::right);
    EXPECT_EQ(focus.Focused(), right) << "nothing further that way";
    focus.Move(Direction::down);
    EXPECT_EQ(focus.Focused(), back);
    EXPECT_EQ(focus.Press(), back);
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(FocusNavigatorTest, EnterHeldHoldsTheControlDownUntilLetGo) {
    focus.Move(Direction::down);
    ASSERT_EQ(focus.Focused(), left);
    EXPECT_EQ(focus.PressDown(), left);
    EXPECT_EQ(Events(*left), std::vector<std::string>{"down"});
    EXPECT_TRUE(clicks.empty()) << "no click while held";
    EXPECT_EQ(focus.PressUp(), left);
    EXPECT_EQ(Events(*left), (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    EXPECT_EQ(focus.PressUp(), nullptr) << "one release for one press";

    // Hidden while held, the control hears nothing more.
    focus.PressDown();
    menu->SetActive(false);
    EXPECT_EQ(focus.PressUp(), nullptr);
    EXPECT_EQ(Events(*left).size(), 3u);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusNavigatorTest, EscapePressesTheWayBackOfTheScreenInFront) {
    EXPECT_EQ(focus.Cancel(), back);
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    // A dialog in front with no way back of its own: the menu's is still pressed, the focus moves
    // among the dialog's controls only.
    dialog->SetActive(true);
    EXPECT_EQ(focus.FrontScreen(), dialog);
    focus.Move(Direction::down);
    EXPECT_EQ(focus.Focused(), ok);
    focus.Move(Direction::up);
    EXPECT_EQ(focus.Focused(), ok);
    // The focused control hidden, the focus is dropped.
    dialog->SetActive(false);
    EXPECT_EQ(focus.Focused(), nullptr);
}

}  // namespace
