/*
 * Both tests climb from the node itself to the root, so one mark hides everything below it.
 */
#include "host/ui/TouchOnly.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace host::ui {

bool HiddenOffTouchScreens(const Node& node) {
    if (node.GetScene().Input().TouchScreen()) return false;
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n->GetComponent<TouchOnly>()) return true;
    }
    return false;
}

bool HiddenOnThisScreen(const Node& node) {
    const bool touch = node.GetScene().Input().TouchScreen();
    for (const Node* n = &node; n; n = n->Parent()) {
        // Only the mark for the other kind of screen hides: NoTouchOnly on a touch screen,
        // TouchOnly elsewhere.
        if (touch ? n->GetComponent<NoTouchOnly>() != nullptr : n->GetComponent<TouchOnly>() != nullptr) return true;
    }
    return false;
}

}  // namespace host::ui
