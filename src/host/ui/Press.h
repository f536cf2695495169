#pragma once
// Presses on the user interface. A press reaches every enabled component of a control's node
// through OnPressDown / OnPressUp (a button or toggle among them then runs its actions), provided
// the node is active and nothing drawn over it covers it.
//
// Where things are: a widget's area is its rectangle (RectLayout) placed from its parent's area; a
// node without a rectangle is only a group, whose children are placed from its parent's area (a
// top-level node's from the reference canvas). A press at a point lands on what is drawn topmost
// there among the widgets with a rectangle that catch presses (a picture, a text with something
// to show, a click blocker, a control), and goes to the nearest control at or above that widget;
// it goes nowhere when that widget belongs to no control (a blocker, a panel's background).

#include <string>

#include "host/ui/Widgets.h"

namespace host {
class Node;
class Scene;
}  // namespace host

namespace host::ui {

// True when the press was delivered.
bool PointerDown(Node& control);
bool PointerUp(Node& control);
// The pointer let go somewhere else: the press comes to nothing, but the control hears it end.
bool PointerCancel(Node& control);
// Down and up in one go.
bool Click(Node& control);

// The path a script names a control by: the names of its node and its parents below the canvas.
std::string ControlPath(const Node& control);

// The node's area in canvas pixels, on a screen whose whole area in canvas pixels is `screen`.
Rect AreaOf(const Node& node, const Rect& screen);
// The control a press at a canvas point reaches, or null.
Node* ControlAt(Scene& scene, float x, float y, const Rect& screen);
// The reachable control nearest the point among those whose area, grown to at least `least`
// canvas pixels each way about its middle, takes it in; null when none does.
Node* ControlNear(Scene& scene, float x, float y, const Rect& screen, float least);
// Whether something that catches presses and belongs to neither the node nor its children is
// drawn over the centre of the node's area (on the reference canvas).
bool IsCovered(const Node& control);

}  // namespace host::ui
