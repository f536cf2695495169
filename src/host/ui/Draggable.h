#pragma once
// A control that follows the pointer holding it, such as an on-screen joystick: the pointer
// router tells it where the press began, every move while the press lasts and the end of the
// press, in canvas pixels from its own area's top-left corner. The press itself still arrives
// through OnPressDown and OnPressUp first.

#include "host/ui/Widgets.h"

namespace host::ui {

class Draggable : public Control {
public:
    virtual void OnDragStart(float x, float y) = 0;
    virtual void OnDrag(float x, float y) = 0;
    virtual void OnDragEnd() = 0;
};

}  // namespace host::ui
