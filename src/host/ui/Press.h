#pragma once
// Press routing: the pointer pressed or released on a control. The press reaches every enabled
// component of the control's node through OnPressDown / OnPressUp (a button or toggle among them
// then runs its actions), provided the node is active and no active click blocker covers it.

namespace host {
class Node;
}

namespace host::ui {

// True when the press was delivered.
bool PointerDown(Node& control);
bool PointerUp(Node& control);
// Down and up in one go.
bool Click(Node& control);

// Whether an active ClickBlocker drawn after the control (a later sibling of the control or of
// one of its ancestors) catches presses meant for it.
bool IsCovered(const Node& control);

}  // namespace host::ui
