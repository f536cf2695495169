#pragma once
// Marks a part of the interface meant for touch screens alone (the on-screen joystick and
// buttons of a match): on a screen that takes no touches it and all below it are neither drawn
// nor pressed, whatever its active flag says; the input layer knows which screen it is.

#include "host/Component.h"

namespace host {
class Node;
}

namespace host::ui {

class TouchOnly : public Component {};

// Whether the node lies under a TouchOnly on a screen that takes no touches.
bool HiddenOffTouchScreens(const Node& node);

}  // namespace host::ui
