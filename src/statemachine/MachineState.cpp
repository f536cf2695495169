/*
 * Sets the nested machine's name before its inner states are initialized, since a machine nested
 * deeper builds its own name from this one.
 */
#include "statemachine/MachineState.h"

void MachineState::Initialize() {
    name_ = Checked(machine()).name() + "." + std::string(FullTypeName());
    InitializeMachine();
}
