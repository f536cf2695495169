#include "host/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"

namespace host::ui {
namespace {

bool Pressable(const Node& node) {
    const auto* control = node.GetComponent<Control>();
    return control && control->Enabled() && control->Interactable() && node.ActiveInHierarchy() &&
           !node.IsDestroyed() && node.GetComponent<RectLayout>() && !IsCovered(node);
}

// Lists parents before children and earlier siblings first. A node that cannot be pressed is still
// searched, since it may only group controls, but an inactive one ends the search of its subtree.
// The starting node itself is not tested.
void Controls(Node& node, std::vector<Node*>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        if (Pressable(child)) out.push_back(&child);
        Controls(child, out);
    }
}

// Gathers navigable panels in drawing order, so a panel nested in another comes after it and wins
// when the list is read from the end.
void Screens(Node& node, std::vector<Node*>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed() || child.IsTemplatePrototype()) continue;
        const auto* panel = child.GetComponent<Panel>();
        if (panel && panel->navigable) out.push_back(&child);
        Screens(child, out);
    }
}

bool Contains(const Node& root, const Node* wanted) {
    if (&root == wanted) return true;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (Contains(*root.Child(i), wanted)) return true;
    }
    return false;
}

}  // namespace

Node* FocusNavigator::FrontScreen() const {
    std::vector<Node*> screens;
    Screens(scene_.Root(), screens);
    // Read backwards, the panel drawn last comes first. One without a pressable control is passed
    // over, so a purely decorative panel in front does not take the keyboard away from the one
    // behind.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        std::vector<Node*> controls;
        Controls(**it, controls);
        if (!controls.empty()) return *it;
    }
    return nullptr;
}

void FocusNavigator::Focus(Node* control) {
    // Contains compares addresses only, so a node that has left the tree is found missing without
    // being dereferenced. The old control is told before the new one, which leaves the highlight
    // on when both are the same.
    if (focused_ && Contains(scene_.Root(), focused_)) {
        if (auto* c = focused_->GetComponent<Control>()) c->SetFocused(false);
    }
    focused_ = control;
    if (focused_) {
        if (auto* c = focused_->GetComponent<Control>()) c->SetFocused(true);
    }
}

Node* FocusNavigator::Focused() {
    // The tree is searched only after its structure has changed. This relies on the version
    // changing whenever a node leaves the tree.
    if (seenStructure_ != scene_.StructureVersion()) {
        seenStructure_ = scene_.StructureVersion();
        if (focused_ && !Contains(scene_.Root(), focused_)) focused_ = nullptr;
    }
    if (!focused_) return nullptr;
    Node* screen = FrontScreen();
    // The node still exists here but may be hidden, covered, disabled or on a screen that is no
    // longer in front. Going through Focus also switches its highlight off.
    if (!Pressable(*focused_) || !screen || !Contains(*screen, focused_)) Focus(nullptr);
    return focused_;
}

Node* FocusNavigator::FirstFocus(Node& screen) const {
    std::vector<Node*> controls;
    Controls(screen, controls);
    if (controls.empty()) return nullptr;
    const auto* panel = screen.GetComponent<Panel>();
    if (panel && !panel->focus.empty()) {
        Node* named = &screen;
        for (std::size_t start = 0; named;) {
            const std::size_t slash = panel->focus.find('/', start);
            named = named->FindChild(
                panel->focus.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (named && Pressable(*named)) return named;
    }
    return controls.front();
}

void FocusNavigator::Refresh() {
    Node* screen = FrontScreen();
    if (screen == front_) return;
    front_ = screen;
    if (!screen || !focusesNewScreens_) return;
    Node* focused = Focused();
    if (!focused || !Contains(*screen, focused)) Focus(FirstFocus(*screen));
}

namespace {

// How far apart two spans are on a line: 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

}  // namespace

void FocusNavigator::Move(Direction direction) {
    Node* screen = FrontScreen();
    if (!screen) return;
    std::vector<Node*> controls;
    Controls(*screen, controls);
    Node* from = Focused();
    if (!from) {
        Focus(FirstFocus(*screen));
        return;
    }
    const Rect reference = CanvasMapping::Reference();
    const Rect a = AreaOf(*from, reference);
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* c : controls) {
        if (c == from) continue;
        const Rect b = AreaOf(*c, reference);
        // Along the way asked: the control's middle must lie beyond this one's far edge (a
        // control below a wide one is not to its right), and the gap between their near edges
        // counts. Across it: how far the two are from lining up (0 when they overlap), then how
        // far their middles are apart, to choose among those in line.
        const bool horizontal = direction == Direction::left || direction == Direction::right;
        const float sign = direction == Direction::left || direction == Direction::up ? -1.0f : 1.0f;
        const float aMiddle = horizontal ? a.x + a.width * 0.5f : a.y + a.height * 0.5f;
        const float aHalf = (horizontal ? a.width : a.height) * 0.5f;
        const float bMiddle = horizontal ? b.x + b.width * 0.5f : b.y + b.height * 0.5f;
        if ((bMiddle - aMiddle) * sign <= aHalf) continue;
        const float along =
            horizontal ? Gap(a.x, a.x + a.width, b.x, b.x + b.width) : Gap(a.y, a.y + a.height, b.y, b.y + b.height);
        const float across =
            horizontal ? Gap(a.y, a.y + a.height, b.y, b.y + b.height) : Gap(a.x, a.x + a.width, b.x, b.x + b.width);
        const float offset = horizontal ? std::fabs(b.y + b.height * 0.5f - (a.y + a.height * 0.5f))
                                        : std::fabs(b.x + b.width * 0.5f - (a.x + a.width * 0.5f));
        const float score = along + 2.0f * across + 0.1f * offset;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) Focus(best);
}

Node* FocusNavigator::Press() {
    Node* control = Focused();
    // Also null when the press itself hides the control, because Click then reports that the
    // release did not arrive.
    return control && Click(*control) ? control : nullptr;
}

Node* FocusNavigator::PressDown() {
    Node* control = Focused();
    held_ = control && PointerDown(*control) ? control : nullptr;
    return held_;
}

Node* FocusNavigator::PressUp() {
    Node* control = held_;
    // Cleared before the release is delivered, so a second PressUp without a new PressDown returns
    // null.
    held_ = nullptr;
    if (!control || control->IsDestroyed()) return nullptr;
    return PointerUp(*control) ? control : nullptr;
}

Node* FocusNavigator::Cancel() {
    // The last shown panel whose way back can be pressed now, whether it takes the keyboard's
    // focus or not (the match's bar pauses).
    std::vector<Node*> panels;
    const std::function<void(Node&)> collect = [&](Node& node) {
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            Node& child = *node.Child(i);
            if (!child.ActiveSelf() || child.IsDestroyed() || child.IsTemplatePrototype()) continue;
            if (const auto* panel = child.GetComponent<Panel>(); panel && !panel->cancel.empty())
                panels.push_back(&child);
            collect(child);
        }
    };
    collect(scene_.Root());
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        const std::string& path = (*it)->GetComponent<Panel>()->cancel;
        Node* control = *it;
        for (std::size_t start = 0; control;) {
            const std::size_t slash = path.find('/', start);
            control =
                control->FindChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (control && Pressable(*control)) return Click(*control) ? control : nullptr;
    }
    return nullptr;
}

void FocusNavigator::Clear() { Focus(nullptr); }

}  // namespace host::ui
