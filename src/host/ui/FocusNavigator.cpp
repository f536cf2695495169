#include "host/ui/FocusNavigator.h"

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

void Controls(Node& node, std::vector<Node*>& out) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        if (Pressable(child)) out.push_back(&child);
        Controls(child, out);
    }
}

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
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        std::vector<Node*> controls;
        Controls(**it, controls);
        if (!controls.empty()) return *it;
    }
    return nullptr;
}

void FocusNavigator::Focus(Node* control) {
    if (focused_ && Contains(scene_.Root(), focused_)) {
        if (auto* c = focused_->GetComponent<Control>()) c->SetFocused(false);
    }
    focused_ = control;
    if (focused_) {
        if (auto* c = focused_->GetComponent<Control>()) c->SetFocused(true);
    }
}

Node* FocusNavigator::Focused() {
    if (seenStructure_ != scene_.StructureVersion()) {
        seenStructure_ = scene_.StructureVersion();
        if (focused_ && !Contains(scene_.Root(), focused_)) focused_ = nullptr;
    }
    if (!focused_) return nullptr;
    Node* screen = FrontScreen();
    if (!Pressable(*focused_) || !screen || !Contains(*screen, focused_)) Focus(nullptr);
    return focused_;
}

void FocusNavigator::Move(Direction direction) {
    Node* screen = FrontScreen();
    if (!screen) return;
    std::vector<Node*> controls;
    Controls(*screen, controls);
    Node* from = Focused();
    if (!from) {
        Focus(controls.front());
        return;
    }
    const Rect reference = CanvasMapping::Reference();
    const Rect a = AreaOf(*from, reference);
    const float ax = a.x + a.width * 0.5f;
    const float ay = a.y + a.height * 0.5f;
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* c : controls) {
        if (c == from) continue;
        const Rect b = AreaOf(*c, reference);
        const float dx = b.x + b.width * 0.5f - ax;
        const float dy = b.y + b.height * 0.5f - ay;
        // How far along the way asked, and how far off it: a control straight that way wins.
        float along = 0.0f, across = 0.0f;
        switch (direction) {
            case Direction::left:
                along = -dx, across = dy;
                break;
            case Direction::right:
                along = dx, across = dy;
                break;
            case Direction::up:
                along = -dy, across = dx;
                break;
            case Direction::down:
                along = dy, across = dx;
                break;
        }
        if (along <= 1.0f) continue;
        const float score = along + 2.0f * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) Focus(best);
}

Node* FocusNavigator::Press() {
    Node* control = Focused();
    return control && Click(*control) ? control : nullptr;
}

Node* FocusNavigator::PressDown() {
    Node* control = Focused();
    held_ = control && PointerDown(*control) ? control : nullptr;
    return held_;
}

Node* FocusNavigator::PressUp() {
    Node* control = held_;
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
