#pragma once
// Pointers on the screen (the mouse, and each finger of a touch screen with its own id) turned
// into presses on the controls of the user interface. Positions come in screen pixels and are
// mapped onto the reference canvas; a press goes to the control drawn topmost at that point (see
// Press.h), its release to the same control whatever lies under the pointer then, and it is a
// click only when the pointer is let go over that control. Several fingers press several controls
// at once; a control that follows its pointer (Draggable.h) hears every move of the press. The
// primary pointer (the first down) also holds the input layer's pointer button.
//
// The platform calls it between frames, as the events arrive.

#include <cstdint>
#include <vector>

#include "host/ui/Canvas.h"

namespace host {
class Node;
class Scene;
}  // namespace host

namespace host::ui {

class Control;

class PointerRouter {
public:
    explicit PointerRouter(Scene& scene) : scene_(scene) {}

    // The screen's size in pixels; until it is set, the reference size.
    void SetScreen(float width, float height) { mapping_ = CanvasMapping::Fit(width, height); }
    const CanvasMapping& Mapping() const { return mapping_; }

    // A pointer touches down, moves, lifts, or is taken away by the system (no click). Up tells
    // whether it clicked the control it went down on.
    void Down(int id, float x, float y);
    void Move(int id, float x, float y);
    bool Up(int id, float x, float y);
    void Cancel(int id);

    // The control that pointer holds, or null.
    Node* Holding(int id) const;
    // Whether any pointer is down.
    bool AnyDown() const { return !pointers_.empty(); }

private:
    struct Pointer {
        int id = 0;
        Node* control = nullptr;  // the control it pressed, if any
    };

    Node* ControlUnder(float x, float y) const;
    // Tells a draggable control where the pointer holding it is (screen pixels in).
    void Drag(Node& node, float x, float y, bool start);
    // Drops pointers whose control is gone from the scene.
    void Forget();
    void Release(Pointer& pointer, bool click);
    void Hover(Node* control);
    void UpdatePointerButton();

    Scene& scene_;
    CanvasMapping mapping_ = CanvasMapping::Fit(CanvasMapping::kWidth, CanvasMapping::kHeight);
    std::vector<Pointer> pointers_;
    Node* hovered_ = nullptr;
    std::uint64_t seenStructure_ = 0;
};

}  // namespace host::ui
