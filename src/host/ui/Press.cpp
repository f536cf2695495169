#include "host/ui/Press.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"

namespace host::ui {
namespace {

bool Reachable(const Node& control) {
    return control.ActiveInHierarchy() && !control.IsDestroyed() && !IsCovered(control);
}

}  // namespace

bool IsCovered(const Node& control) {
    for (const Node* branch = &control; branch->Parent(); branch = branch->Parent()) {
        const Node& parent = *branch->Parent();
        bool after = false;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const Node* sibling = parent.Child(i);
            if (sibling == branch) {
                after = true;
                continue;
            }
            if (!after || !sibling->ActiveSelf() || sibling->IsDestroyed()) continue;
            const auto* blocker = sibling->GetComponent<ClickBlocker>();
            if (blocker && blocker->Enabled()) return true;
        }
    }
    return false;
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

bool Click(Node& control) {
    if (!PointerDown(control)) return false;
    // The press itself may hide the control; the release then does not reach it.
    return PointerUp(control);
}

}  // namespace host::ui
