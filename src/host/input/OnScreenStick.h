#pragma once
// The on-screen joystick of touch screens: its area (say the left half of the screen) waits for
// a thumb, and wherever the thumb lands the stick's base appears under it; dragging the thumb
// away from there pushes the input layer's stick (the axes data/input.json names for it) as far
// as the thumb has gone, up to full push at `radius`. Lifting the thumb lets the stick go back to
// the middle and the base back to its place of rest.
//
// The pictures are two children of its node: "Base", the ring that comes under the thumb, and
// "Knob", which follows the thumb within the ring. At rest they show dimmed where the data put
// them (with any anchor), so that a person sees where to put a thumb.

#include "host/resources/Resources.h"
#include "host/ui/Draggable.h"

namespace host {
class Node;
}

namespace host::input {

class OnScreenStick : public ui::Draggable {
public:
    static constexpr const char* kBase = "Base";
    static constexpr const char* kKnob = "Knob";

    float radius = 100.0f;   // canvas pixels from the base's centre to full push
    float deadZone = 0.12f;  // pushes shorter than this share of the radius read as none
    resources::Colour restTint{255, 255, 255, 110};

    void OnStart() override;
    void OnDragStart(float x, float y) override;
    void OnDrag(float x, float y) override;
    void OnDragEnd() override;
    void OnDestroy() override;

    // The push, each of -1..1 (up is +1), and whether a thumb holds the stick.
    float Horizontal() const { return horizontal_; }
    float Vertical() const { return vertical_; }
    bool Held() const { return held_; }

private:
    // A picture with the layout the data gave it, to go back to at rest.
    struct Part {
        Node* node = nullptr;
        ui::Rect rect;
        ui::Anchor anchor = ui::Anchor::topLeft;
        bool onScreen = false;
    };

    void Follow(Part& part, float x, float y);
    void Rest(Part& part);
    void Push(float horizontal, float vertical);

    Part base_;
    Part knob_;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    bool held_ = false;
};

}  // namespace host::input
