/*
 * Turns text lines from a file descriptor into the state of an SDL virtual joystick. Poll gathers
 * the bytes that are ready into pending_, cuts off the complete lines and hands them to Apply,
 * which sets one button or axis. If SDL refuses the device, joystick_ stays null and Poll returns
 * at once.
 */
#include "platform/window/VirtualController.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace platform {

VirtualController::VirtualController(int fd) : fd_(fd) {
    deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    if (deviceIndex_ < 0) return;
    joystick_ = SDL_JoystickOpen(deviceIndex_);
}

VirtualController::~VirtualController() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
}

void VirtualController::Poll() {
    if (!joystick_) return;
    for (;;) {
        pollfd ready{fd_, POLLIN, 0};
        // A timeout of 0 makes poll answer at once, so an idle descriptor ends the loop instead of
        // holding up the caller.
        if (::poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) break;
        char buffer[256];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) break;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
    // A line whose newline has not come yet stays in pending_ for a later call.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        Apply(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void VirtualController::Apply(const std::string& line) {
    std::istringstream words(line);
    std::string kind, name;
    double value = 0.0;
    if (!(words >> kind >> name >> value)) return;
    if (kind == "button") {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID)
            SDL_JoystickSetVirtualButton(joystick_, button, value > 0.5 ? 1 : 0);
    } else if (kind == "axis") {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return;
        const double clamped = std::clamp(value, -1.0, 1.0);
        // The factor keeps both ends inside Sint16: 0.8 gives 26213, -1 gives -32767.
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(clamped * 32767.0));
    }
}

}  // namespace platform
