#pragma once
// The keyboard on the menus: a visible focus on one control of the screen in front, moved by the
// arrow keys to the nearest control that way, pressed with Enter; Escape presses the screen's
// way back (its panel's cancel control). The screen in front is the last shown panel, in drawing
// order, that takes the keyboard and has a control that can be pressed. Each screen opens with
// the focus on a control (the one its panel names, else its first), unless only touch is used.

#include <cstdint>

namespace host {
class Node;
class Scene;
}  // namespace host

namespace host::ui {

class Panel;

class FocusNavigator {
public:
    enum class Direction { left, right, up, down };

    explicit FocusNavigator(Scene& scene) : scene_(scene) {}

    // Once a frame: a screen come to the front gets its first focus.
    void Refresh();
    // Whether a screen that comes to the front is given a focus (on a touch screen, where nothing
    // but a finger presses, a focus would only get in the way).
    void SetFocusesNewScreens(bool value) { focusesNewScreens_ = value; }

    // Moves the focus to the nearest control that way (a screen without a focus gets its first).
    void Move(Direction direction);
    // Clicks the focused control and returns it; null when nothing has the focus.
    Node* Press();
    // The same as a key held and let go: the focused control is pressed down (and returned) and
    // released by PressUp, which returns it too; a control hidden meanwhile hears nothing more
    // (PressUp then returns null), as with a finger.
    Node* PressDown();
    Node* PressUp();
    // Clicks the way back of the last shown panel that has one that can be pressed, and returns
    // it; null when there is none.
    Node* Cancel();
    // A pointer took over: the focus is no longer shown.
    void Clear();
    // The focused control, after dropping a focus whose control is no longer on the screen.
    Node* Focused();
    // The screen in front, or null.
    Node* FrontScreen() const;

private:
    void Focus(Node* control);
    // The control a screen's focus starts on, or null.
    Node* FirstFocus(Node& screen) const;

    Scene& scene_;
    Node* focused_ = nullptr;
    Node* held_ = nullptr;  // pressed down by PressDown
    std::uint64_t seenStructure_ = 0;
    const Node* front_ = nullptr;  // the screen in front at the last refresh
    bool focusesNewScreens_ = true;
};

}  // namespace host::ui
