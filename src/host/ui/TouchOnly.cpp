/*
 * Climbs from a node towards the root looking for a TouchOnly marker, unless the input layer
 * reports a touch screen.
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

}  // namespace host::ui
