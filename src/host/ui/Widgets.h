#pragma once
// Widget components of the user interface. They hold what the game writes and reads; layout
// rectangles are kept for a later renderer. A control reacts to presses through the OnPressDown
// and OnPressUp hooks that the press routing (Press.h) delivers to its node.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Component.h"
#include "host/resources/Resources.h"

namespace host::ui {

using Action = std::function<void()>;

// A rectangle in reference pixels of a 1280 x 720 canvas: the top-left corner relative to the
// anchor point of the parent's rectangle, and the size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const Rect&) const = default;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The point of the parent's rectangle that a rectangle is placed from.
enum class Anchor { topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight };

class RectLayout : public Component {
public:
    RectLayout() = default;
    explicit RectLayout(Rect rect_, Anchor anchor_ = Anchor::topLeft, bool onScreen_ = false)
        : rect(rect_), anchor(anchor_), onScreen(onScreen_) {}
    Rect rect;
    Anchor anchor = Anchor::topLeft;
    // Placed from the whole screen rather than from the parent: controls that belong at the edge
    // of a screen wider or taller than the reference canvas.
    bool onScreen = false;
    // Covers the whole screen, whatever `rect` says: backdrops that reach into the margins beside
    // or above the reference canvas.
    bool fillsScreen = false;
    // On a touch screen, where fingers need larger targets than a pointer: the rect used there.
    std::optional<Rect> touchRect;
    // The rect in force on this scene's screen.
    const Rect& RectInForce() const;
};

// Where a child rectangle lands inside its parent's (both in canvas pixels). What is placed on
// the screen is placed on `safe`, the part of it nothing covers; what fills the screen fills all.
Rect Place(const Rect& rect, Anchor anchor, bool onScreen, const Rect& parent, const Rect& screen);
inline Rect Place(const RectLayout& layout, const Rect& parent, const Rect& screen, const Rect& safe) {
    return layout.fillsScreen ? screen : Place(layout.RectInForce(), layout.anchor, layout.onScreen, parent, safe);
}
// The part of `screen` the scene's input layer says nothing covers.
Rect SafePart(const Scene& scene, const Rect& screen);

enum class HorizontalAlign { left, centre, right };
enum class VerticalAlign { top, middle, bottom };
// `display`: the scoreboard face, for headings and figures.
enum class FontWeight { regular, bold, display };

// How a text is drawn in its rectangle. Sizes are in canvas pixels.
struct TextStyle {
    float size = 24.0f;
    resources::Colour colour{255, 255, 255, 255};
    HorizontalAlign align = HorizontalAlign::centre;
    VerticalAlign valign = VerticalAlign::middle;
    FontWeight weight = FontWeight::regular;
    bool operator==(const TextStyle&) const = default;
};

// How a picture fills its rectangle: stretched over all of it, as large as it fits with its own
// width-to-height ratio, centred, or covering all of it with that ratio, cut evenly at two sides.
enum class PictureFit { stretch, contain, cover };

// A screen or a group of widgets, shown and hidden through its node's active flag.
class Panel : public Component {
public:
    // Whether the keyboard moves a focus among its controls (menus: yes; the match's bar: no).
    bool navigable = true;
    // The path below the panel of the control that Escape presses (going back), or empty.
    std::string cancel;
    // The path below the panel of the control the focus starts on when the screen opens; empty
    // for its first control.
    std::string focus;
};

class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string value, TextStyle style_ = {}) : style(style_), value_(std::move(value)) {}
    const std::string& Value() const { return value_; }
    // Assigned in place, so that a text refreshed every frame stops allocating once it is long enough.
    void SetValue(std::string_view value) { value_.assign(value); }

    TextStyle style;

private:
    std::string value_;
};

class Picture : public Component {
public:
    Picture() = default;
    explicit Picture(std::string_view path) { SetImage(path); }

    // Loads the picture at `path`; a path that names no picture leaves the image empty.
    void SetImage(std::string_view path);
    // Sets an image already loaded (or none); the path is the image's own.
    void SetPicture(std::shared_ptr<const resources::Picture> image);
    const std::string& Path() const { return path_; }
    const std::shared_ptr<const resources::Picture>& Image() const { return image_; }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1, filling from the left

    // What a control it belongs to shows while it is held down, where that must be seen at a
    // glance under a thumb (the on-screen buttons of a match); null to show the image darkened.
    std::shared_ptr<const resources::Picture> pressedImage;
    resources::Colour tint{255, 255, 255, 255};  // multiplies the image's colours
    PictureFit fit = PictureFit::stretch;
    float aspect = 1.0f;  // the image's width over its height, for PictureFit::contain

private:
    std::string path_;
    std::shared_ptr<const resources::Picture> image_;
    float fillAmount_ = 1.0f;
};

// Shared by buttons and toggles: whether presses do anything, and the actions a press calls.
class Control : public Component {
public:
    bool Interactable() const { return interactable_; }
    // Held down by a pointer that pressed it and has not let go.
    bool Pressed() const { return pressed_; }
    // A pointer let go elsewhere: the press comes to nothing.
    void CancelPress() { pressed_ = false; }
    // A pointer rests over it / the keyboard's focus is on it (only how it looks).
    bool Hovered() const { return hovered_; }
    void SetHovered(bool value) { hovered_ = value; }
    bool Focused() const { return focused_; }
    void SetFocused(bool value) { focused_ = value; }
    void SetInteractable(bool value) { interactable_ = value; }
    void AddAction(Action action) { actions_.push_back(std::move(action)); }
    std::size_t ActionCount() const { return actions_.size(); }

    void OnPressDown() override { pressed_ = true; }
    void OnPressCancel() override { CancelPress(); }

protected:
    // A click: released after being pressed, while interactable and active.
    bool TakeClick();
    // Runs every action, each guarded, so that one failing action does not stop the rest.
    void RunActions();

private:
    std::vector<Action> actions_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focused_ = false;
};

class Button : public Control {
public:
    // The text of the child node named "Text", or null.
    Text* Caption() const;
    void OnPressUp() override;
};

// Toggles under the same group keep at most one switched on.
class ToggleGroup : public Component {};

// A toggle's child named "Checkmark" is its check mark: drawn only while the toggle is on.
class Toggle : public Control {
public:
    static constexpr std::string_view kCheckmark = "Checkmark";

    bool IsOn() const { return isOn_; }
    // Sets the state without calling the actions; switching on turns the rest of its group off.
    void SetIsOn(bool on);
    // The nearest group among the node's ancestors, or null.
    ToggleGroup* Group() const;

    // A click flips the state and calls the actions; a toggle of a group that is on stays on and
    // calls nothing.
    void OnPressUp() override;

private:
    bool isOn_ = false;
};

// While active, catches presses meant for what lies under it: everything drawn before it under
// the same parent (earlier siblings and their subtrees).
class ClickBlocker : public Component {};

// Names under which the game's records find this node (see References.h).
class Reference : public Component {
public:
    Reference() = default;
    explicit Reference(std::vector<std::string> keys_) : keys(std::move(keys_)) {}
    std::vector<std::string> keys;
};

}  // namespace host::ui
