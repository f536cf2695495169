/*
 * Places widget rectangles and decides what a click does. A control's press sets a flag; its
 * release goes through TakeClick, which uses the flag up, and only then do a button's or toggle's
 * actions run.
 */
#include "host/ui/Widgets.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace host::ui {

// The anchor becomes a fraction of the area's width and height, and the rectangle's corner is
// offset from that point. At the top right of a 1280 wide parent, x -110 and width 100 give a left
// edge at 1170 and a right edge at 1270.
Rect Place(const Rect& rect, Anchor anchor, bool onScreen, const Rect& parent, const Rect& screen) {
    const Rect& from = onScreen ? screen : parent;
    float ax = 0.0f;
    float ay = 0.0f;
    switch (anchor) {
        case Anchor::topLeft:
            break;
        case Anchor::top:
            ax = 0.5f;
            break;
        case Anchor::topRight:
            ax = 1.0f;
            break;
        case Anchor::left:
            ay = 0.5f;
            break;
        case Anchor::centre:
            ax = 0.5f;
            ay = 0.5f;
            break;
        case Anchor::right:
            ax = 1.0f;
            ay = 0.5f;
            break;
        case Anchor::bottomLeft:
            ay = 1.0f;
            break;
        case Anchor::bottom:
            ax = 0.5f;
            ay = 1.0f;
            break;
        case Anchor::bottomRight:
            ax = 1.0f;
            ay = 1.0f;
            break;
    }
    return {from.x + from.width * ax + rect.x, from.y + from.height * ay + rect.y, rect.width, rect.height};
}

// Falls back to the ordinary rectangle while the component has no scene to ask.
const Rect& RectLayout::RectInForce() const {
    if (!touchRect) return rect;
    const Scene* scene = SceneOrNull();
    return scene && scene->Input().TouchScreen() ? *touchRect : rect;
}

// Insets are fractions of the screen: 0.05 at left and right of a 1600 wide screen moves x by 80
// and leaves 1440. Insets that add up to more than 1 give a size of 0, not a negative one.
Rect SafePart(const Scene& scene, const Rect& screen) {
    const auto& inset = scene.Input().ScreenSafeArea();
    return {screen.x + screen.width * inset.left, screen.y + screen.height * inset.top,
            screen.width * std::max(0.0f, 1.0f - inset.left - inset.right),
            screen.height * std::max(0.0f, 1.0f - inset.top - inset.bottom)};
}

void Picture::SetImage(std::string_view path) {
    // The same path again: the catalogue does not change while the game runs.
    if (path == path_ && (image_ || !path_.empty() || path.empty())) return;
    image_ = resources::Resources::LoadPicture(path);
    // Kept even when no picture was found, so setting the same path again does not repeat the
    // load.
    path_.assign(path);
}

void Picture::SetPicture(std::shared_ptr<const resources::Picture> image) {
    // Read before the move below empties `image`.
    path_ = image ? image->path : std::string();
    image_ = std::move(image);
}

void Picture::SetFillAmount(float amount) {
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;  // NaN reads as empty
}

// The press is used up even when the click is refused, so a later release without a new press does
// nothing.
bool Control::TakeClick() {
    const bool click = pressed_ && interactable_ && IsActiveAndEnabled();
    pressed_ = false;
    return click;
}

void Control::RunActions() {
    // A copy: an action may add actions to this control.
    const std::vector<Action> actions = actions_;
    // An action added during this run is first called at the next click.
    for (const Action& action : actions) GetScene().Guard(*this, "action", action);
}

Text* Button::Caption() const {
    Node* child = GetNode().FindChild("Text");
    return child ? child->GetComponent<Text>() : nullptr;
}

void Button::OnPressUp() {
    if (TakeClick()) RunActions();
}

ToggleGroup* Toggle::Group() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        if (auto* group = n->GetComponent<ToggleGroup>()) return group;
    }
    return nullptr;
}

void Toggle::SetIsOn(bool on) {
    isOn_ = on;
    if (!on) return;
    ToggleGroup* group = Group();
    if (!group) return;
    group->GetNode().ForEachComponentInChildren<Toggle>([this, group](Toggle& other) {
        // Toggles of a group nested inside this one are left alone. The flag is set directly, so
        // the actions of the toggles switched off do not run.
        if (&other != this && other.Group() == group) other.isOn_ = false;
    });
}

void Toggle::OnPressUp() {
    if (!TakeClick()) return;
    if (isOn_ && Group()) return;
    // Changed before the actions run, so they read the new state from IsOn.
    SetIsOn(!isOn_);
    RunActions();
}

}  // namespace host::ui
