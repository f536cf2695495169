/*
 * Finds the control at a canvas point and delivers presses to controls that can be reached. Areas
 * are not stored: each query places the rectangles again from the reference canvas downwards. Hit
 * walks the scene in drawing order for both ControlAt, which climbs from the topmost widget to its
 * control, and IsCovered, which compares places in that order. The Pointer functions test
 * reachability afresh on each call, so a control can take the press and miss the release.
 */
#include "host/ui/Press.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/TouchOnly.h"

namespace host::ui {
namespace {

// Disabled components do not count, and a text without characters lets presses through. A picture
// catches them even when it has no image loaded.
bool CatchesPresses(const Node& node) {
    for (const auto& component : node.Components()) {
        const Component* c = component.get();
        if (!c->Enabled()) continue;
        if (dynamic_cast<const Picture*>(c) || dynamic_cast<const ClickBlocker*>(c) ||
            dynamic_cast<const Control*>(c)) {
            return true;
        }
        if (const auto* text = dynamic_cast<const Text*>(c); text && !text->Value().empty()) return true;
    }
    return false;
}

Rect Placed(const Node& node, const Rect& parentArea, const Rect& screen) {
    const auto* layout = node.GetComponent<RectLayout>();
    return layout ? Place(*layout, parentArea, screen, SafePart(node.GetScene(), screen)) : parentArea;
}

// Walks the active nodes in the order they are drawn and keeps the last one that catches presses
// at the point: that is the one drawn on top.
struct Hit {
    float x = 0.0f;
    float y = 0.0f;
    Rect screen;
    Rect safe;
    const Node* top = nullptr;
    long topOrder = -1;
    const Node* watched = nullptr;  // a node whose place in the order is wanted
    long watchedOrder = -1;
    long order = 0;

    void Visit(const Node& node, const Rect& parentArea) {
        if (!node.ActiveSelf() || node.IsDestroyed() || node.IsTemplatePrototype()) return;
        // Looking at the node's own marks is enough, since the walk has already turned back at a
        // hidden parent.
        if ((node.GetComponent<TouchOnly>() || node.GetComponent<NoTouchOnly>()) && HiddenOnThisScreen(node)) return;
        const auto* layout = node.GetComponent<RectLayout>();
        const Rect area = layout ? Place(*layout, parentArea, screen, safe) : parentArea;
        // Numbered before its children, so a higher number is drawn later: a panel is 0, its
        // button 1, the button's caption 2 and the panel's next sibling 3.
        const long mine = order++;
        if (&node == watched) watchedOrder = mine;
        // A group without a rectangle has its parent's whole area, so it must not catch presses
        // itself.
        if (layout && area.Contains(x, y) && CatchesPresses(node)) {
            top = &node;
            topOrder = mine;
        }
        // Children are visited even when the point is outside this area, because their rectangles
        // may reach beyond it.
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(*node.Child(i), area);
    }
};

Hit HitAt(const Scene& scene, float x, float y, const Rect& screen, const Node* watched = nullptr) {
    Hit hit;
    hit.x = x;
    hit.y = y;
    hit.screen = screen;
    hit.safe = SafePart(scene, screen);
    hit.watched = watched;
    const Node& root = const_cast<Scene&>(scene).Root();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) hit.Visit(*root.Child(i), CanvasMapping::Reference());
    return hit;
}

bool Within(const Node* node, const Node& ancestor) {
    for (; node; node = node->Parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

// The covering test comes last because it walks the whole scene.
bool Reachable(const Node& control) {
    return control.ActiveInHierarchy() && !control.IsDestroyed() && !HiddenOnThisScreen(control) && !IsCovered(control);
}

}  // namespace

// Works from the root down by recursion: a top-left rectangle at (10, 20) in a panel placed at
// (200, 100) lands at (210, 120).
Rect AreaOf(const Node& node, const Rect& screen) {
    if (!node.Parent()) return CanvasMapping::Reference();
    return Placed(node, AreaOf(*node.Parent(), screen), screen);
}

// A press on a button's caption climbs to the button. Whether the control is interactable is not
// asked, so one that is switched off still takes the point from what lies beneath it.
Node* ControlAt(Scene& scene, float x, float y, const Rect& screen) {
    const Hit hit = HitAt(scene, x, y, screen);
    for (const Node* n = hit.top; n; n = n->Parent()) {
        if (n->GetComponent<Control>()) return const_cast<Node*>(n);
    }
    return nullptr;
}

namespace {

void NearestControl(Node& node, float x, float y, const Rect& screen, float least, Node*& best, float& bestDistance) {
    if (!node.ActiveSelf() || node.IsDestroyed() || node.IsTemplatePrototype()) return;
    if (const auto* control = node.GetComponent<Control>();
        control && control->Interactable() && node.GetComponent<RectLayout>()) {
        const Rect area = AreaOf(node, screen);
        const float cx = area.x + area.width * 0.5f, cy = area.y + area.height * 0.5f;
        // The area grows only where it is smaller than `least`: a control 20 wide with `least` 48
        // accepts points up to 24 from its middle, while one 100 wide keeps its 50.
        const float halfWidth = std::max(area.width, least) * 0.5f, halfHeight = std::max(area.height, least) * 0.5f;
        const float dx = x - cx, dy = y - cy;
        if (std::fabs(dx) <= halfWidth && std::fabs(dy) <= halfHeight && Reachable(node)) {
            const float distance = dx * dx + dy * dy;
            // Squared distances order the same way as real ones. On a tie the control visited
            // first stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &node;
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        NearestControl(*node.Child(i), x, y, screen, least, best, bestDistance);
}

}  // namespace

Node* ControlNear(Scene& scene, float x, float y, const Rect& screen, float least) {
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    NearestControl(scene.Root(), x, y, screen, least, best, bestDistance);
    return best;
}

bool IsCovered(const Node& control) {
    const Rect screen = CanvasMapping::Reference();
    const Rect area = AreaOf(control, screen);
    const Hit hit =
        HitAt(control.GetScene(), area.x + area.width * 0.5f, area.y + area.height * 0.5f, screen, &control);
    // A button numbered 5 is not covered by its own caption, numbered 6, but a separate picture
    // numbered 9 over its centre covers it. With nothing catching presses there, `top` is null and
    // the control is free.
    return hit.top && hit.topOrder > hit.watchedOrder && !Within(hit.top, control);
}

// Stops below a node named "Canvas", or below the root if there is none: Play inside Menu on the
// canvas gives "Menu/Play".
std::string ControlPath(const Node& control) {
    std::string path = control.Name();
    for (const Node* n = control.Parent(); n && n->Parent() && n->Name() != "Canvas"; n = n->Parent())
        path.insert(0, n->Name() + "/");
    return path;
}

bool PointerDown(Node& control) {
    if (!Reachable(control)) return false;
    control.GetScene().DispatchToNode(control, "OnPressDown", [](Component& c) { c.OnPressDown(); });
    return true;
}

bool PointerUp(Node& control) {
    if (!Reachable(control)) return false;
    control.GetScene().DispatchToNode(control, "OnPressUp", [](Component& c) { c.OnPressUp(); });
    return true;
}

bool PointerCancel(Node& control) {
    if (!Reachable(control)) return false;
    control.GetScene().DispatchToNode(control, "OnPressCancel", [](Component& c) { c.OnPressCancel(); });
    // The cancel must come first: it clears the pressed state, so this release runs no actions.
    control.GetScene().DispatchToNode(control, "OnPressUp", [](Component& c) { c.OnPressUp(); });
    return true;
}

// False can also mean that the press was delivered but the release was not.
bool Click(Node& control) {
    if (!PointerDown(control)) return false;
    // The press itself may hide the control; the release then does not reach it.
    return PointerUp(control);
}

}  // namespace host::ui
