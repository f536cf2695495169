#pragma once
// Marks parts of the interface meant for one kind of screen: TouchOnly for touch screens alone
// (the on-screen joystick and buttons of a match), NoTouchOnly for screens that take no touches
// (the table of keys). On the other kind of screen the part and all below it are neither drawn
// nor pressed, whatever its active flag says; the input layer knows which screen it is.

#include "host/Component.h"

namespace host {
class Node;
}

namespace host::ui {

class TouchOnly : public Component {};
class NoTouchOnly : public Component {};

// Whether the node lies under a TouchOnly on a screen that takes no touches.
bool HiddenOffTouchScreens(const Node& node);
// Whether the node lies under a part meant for the other kind of screen than this one.
bool HiddenOnThisScreen(const Node& node);

}  // namespace host::ui
