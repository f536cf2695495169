/*
 * Mirrors the platform's controller names and logs new ones, using the input system's list version
 * to skip frames in which nothing changed.
 */
#include "presentation/JoyStickManager.h"

#include "host/Log.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace Managers {

void JoyStickManager::OnCreate() {
    GetScene().SetSingle<JoyStickManager>(this);
    const host::input::InputSystem& input = GetScene().Input();
    connectedJoyPads = input.ControllerNames();
    seenVersion_ = input.ControllerListVersion();
    for (const std::string& name : connectedJoyPads) host::Log::Write(name);
}

void JoyStickManager::Tick() {
    const host::input::InputSystem& input = GetScene().Input();
    if (input.ControllerListVersion() == seenVersion_) return;
    seenVersion_ = input.ControllerListVersion();
    std::vector<std::string> now = input.ControllerNames();
    for (std::size_t slot = 0; slot < now.size(); ++slot) {
        // Names are compared slot by slot, so when {A, B} becomes {B}, B is logged again at slot
        // 0.
        const bool wasThere = slot < connectedJoyPads.size() && connectedJoyPads[slot] == now[slot];
        if (!wasThere && !now[slot].empty()) host::Log::Write(now[slot]);
    }
    // Replaced only after the loop, which still needs the old names.
    connectedJoyPads = std::move(now);
}

}  // namespace Managers
