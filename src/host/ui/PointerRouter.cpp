/*
 * Turns pointer events in screen pixels into press, drag and hover calls on control nodes. Down
 * looks up the control under the pointer and records it with the pointer's id; Move, Up and Cancel
 * then find that record by id. Up and Cancel both end in Release, which differs only in whether
 * the press counts as a click. The records hold plain node pointers, so these four calls start
 * with Forget, before a recorded control is used.
 */
#include "host/ui/PointerRouter.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Draggable.h"
#include "host/ui/Press.h"

namespace host::ui {
namespace {

// Compares addresses only and does not read through `wanted`, so it may be asked about a node that
// has already been destroyed.
bool Contains(const Node& root, const Node* wanted) {
    if (&root == wanted) return true;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (Contains(*root.Child(i), wanted)) return true;
    }
    return false;
}

void Deliver(Node& node, const char* hook, void (Component::*call)()) {
    node.GetScene().DispatchToNode(node, hook, [call](Component& c) { (c.*call)(); });
}

}  // namespace

Node* PointerRouter::ControlUnder(float x, float y) const {
    float cx = 0.0f, cy = 0.0f;
    mapping_.ScreenToCanvas(x, y, cx, cy);
    if (Node* under = ControlAt(scene_, cx, cy, mapping_.ScreenRect())) return under;
    // A finger that lands just off a small control meant it.
    const float least = scene_.Input().TouchScreen() ? scene_.Input().TouchTargetPixels() / mapping_.scale : 0.0f;
    // `least` is in canvas pixels: a target of 60 screen pixels at a scale of 1.5 asks for 40. Off
    // touch screens it is 0, so a mouse needs an exact hit.
    return least > 0.0f ? ControlNear(scene_, cx, cy, mapping_.ScreenRect(), least) : nullptr;
}

// The tree is searched only when the structure version has moved. A pointer whose control is gone
// keeps its record with a null control, so it still counts as down until it lifts.
void PointerRouter::Forget() {
    if (seenStructure_ == scene_.StructureVersion()) return;
    seenStructure_ = scene_.StructureVersion();
    const Node& root = scene_.Root();
    for (Pointer& p : pointers_) {
        if (p.control && !Contains(root, p.control)) p.control = nullptr;
    }
    if (hovered_ && !Contains(root, hovered_)) hovered_ = nullptr;
}

void PointerRouter::Down(int id, float x, float y) {
    Forget();
    if (Holding(id)) Cancel(id);
    // Holding is null for a pointer that pressed no control, so Cancel was skipped for it and its
    // old record goes here.
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    Pointer pointer{id, ControlUnder(x, y)};
    pointers_.push_back(pointer);
    if (pointer.control) {
        Deliver(*pointer.control, "OnPressDown", &Component::OnPressDown);
        Drag(*pointer.control, x, y, true);
    }
    UpdatePointerButton();
}

void PointerRouter::Move(int id, float x, float y) {
    Forget();
    const auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    // Only a free pointer (a mouse over the screen) shows what it would press; a held one drags
    // what it holds.
    if (it == pointers_.end()) {
        Hover(ControlUnder(x, y));
    } else if (it->control) {
        Drag(*it->control, x, y, false);
    }
}

void PointerRouter::Drag(Node& node, float x, float y, bool start) {
    auto* draggable = node.GetComponent<Draggable>();
    if (!draggable || !draggable->Enabled()) return;
    float cx = 0.0f, cy = 0.0f;
    mapping_.ScreenToCanvas(x, y, cx, cy);
    // Draggables get positions from the top-left corner of their own area: canvas point (130, 90)
    // on an area at (100, 50) arrives as (30, 40).
    const Rect area = AreaOf(node, mapping_.ScreenRect());
    if (start) {
        draggable->OnDragStart(cx - area.x, cy - area.y);
    } else {
        draggable->OnDrag(cx - area.x, cy - area.y);
    }
}

bool PointerRouter::Up(int id, float x, float y) {
    Forget();
    const auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return false;
    Pointer pointer = *it;
    // Taken out before the hooks run, so they already find this pointer gone, and a change they
    // make to the list cannot upset the copy.
    pointers_.erase(it);
    const bool click = pointer.control && ControlUnder(x, y) == pointer.control;
    Release(pointer, click);
    UpdatePointerButton();
    return click;
}

void PointerRouter::Cancel(int id) {
    Forget();
    const auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    Pointer pointer = *it;
    pointers_.erase(it);
    Release(pointer, false);
    UpdatePointerButton();
}

Node* PointerRouter::Holding(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return p.control;
    }
    return nullptr;
}

void PointerRouter::Release(Pointer& pointer, bool click) {
    if (!pointer.control) return;
    Node& node = *pointer.control;
    // Let go elsewhere, the press comes to nothing; whatever holds a press still hears it end.
    if (!click) Deliver(node, "OnPressCancel", &Component::OnPressCancel);
    // After a cancel this runs no action on a button or toggle, because OnPressCancel has cleared
    // the pressed flag that TakeClick needs.
    Deliver(node, "OnPressUp", &Component::OnPressUp);
    if (auto* draggable = node.GetComponent<Draggable>()) draggable->OnDragEnd();
}

void PointerRouter::Hover(Node* control) {
    if (control == hovered_) return;
    if (hovered_) {
        if (auto* c = hovered_->GetComponent<Control>()) c->SetHovered(false);
    }
    hovered_ = control;
    if (hovered_) {
        if (auto* c = hovered_->GetComponent<Control>()) c->SetHovered(true);
    }
}

// The button stays held until the last pointer is gone, including pointers that landed on no
// control.
void PointerRouter::UpdatePointerButton() { scene_.Input().SetPointer(!pointers_.empty()); }

}  // namespace host::ui
