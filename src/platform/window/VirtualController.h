#pragma once
// A game controller made of software, for tests that play the window game with a controller and
// have none to plug in: SDL's virtual joystick, in the standard controller layout, driven by lines
// read from a file descriptor (the program's standard input) as they come:
//
//   button a 1          a button down (a, b, x, y, back, guide, start, leftstick, rightstick,
//   button a 0          leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright) or up
//   axis leftx 0.8      an axis from -1 to 1 (leftx, lefty with up negative as SDL has it,
//                       rightx, righty, lefttrigger, righttrigger)
//
// Its events reach the program through SDL's event queue like a real controller's.

#include <string>

struct _SDL_Joystick;

namespace platform {

class VirtualController {
public:
    // Attaches the controller; it reads commands from `fd` without ever blocking.
    explicit VirtualController(int fd);
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    // Applies the commands that have arrived since the last call.
    void Poll();

private:
    void Apply(const std::string& line);

    int fd_;
    int deviceIndex_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
    std::string pending_;
};

}  // namespace platform
