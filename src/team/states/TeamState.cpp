/*
 * Answers the set-piece countdown's question about the pass button from keyboard 0 alone.
 */
#include "team/states/TeamState.h"

#include "presentation/InputController.h"

namespace States::Team {

bool PassButtonDown() {
    return Others::InputController::GetButtonDown(Others::Enums::ControllingDevice::keyboard, 0, "Pass/Press");
}

}  // namespace States::Team
