#include "presentation/JoyStickManager.h"

#include "host/Log.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace Managers {

void JoyStickManager::OnCreate() {
    instance = this;
    connectedJoyPads = GetScene().Input().ControllerNames();
    for (const std::string& name : connectedJoyPads) host::Log::Write(name);
}

}  // namespace Managers
