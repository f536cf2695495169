#include "host/input/OnScreenButton.h"

#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace host::input {

void OnScreenButton::OnPressDown() {
    ui::Control::OnPressDown();
    Hold(true);
}

void OnScreenButton::OnPressUp() {
    CancelPress();
    Hold(false);
}

// A button taken away under the finger lets go of what it held.
void OnScreenButton::OnDestroy() { Hold(false); }

void OnScreenButton::Hold(bool held) {
    if (held == holding_ || button.empty()) return;
    holding_ = held;
    GetScene().Input().HoldScreenButton(button, held);
}

}  // namespace host::input
