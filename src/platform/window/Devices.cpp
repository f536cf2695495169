/*
 * Turns SDL events into calls on the input layer, the pointer router and the menus' focus. Handle
 * sorts each event: one that concerns the window comes back as a WindowAction for the caller to
 * carry out, the others go on to Key, Pointer, PadButton or PadAxis. Those translate SDL's codes
 * to the game's names, pass them on, and report the result through Note, which a recorder can turn
 * into a replay. Controllers live in pads_, entered by Attach and removed by Detach, and their
 * later events find them there by instance id.
 */
#include "platform/window/Devices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/Node.h"
#include "host/input/InputSystem.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/PointerRouter.h"
#include "host/ui/Press.h"
#include "platform/window/Window.h"

namespace platform {
namespace {

// Stick positions smaller than this, on a scale of 0 to 1, count as centred; triggers are exempt.
constexpr float kDeadZone = 0.2f;

// Names the face buttons by their place on the pad, so A is "South". A button without a name gives
// null, and PadButton drops it.
const char* ButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "South";
        case SDL_CONTROLLER_BUTTON_B:
            return "East";
        case SDL_CONTROLLER_BUTTON_X:
            return "West";
        case SDL_CONTROLLER_BUTTON_Y:
            return "North";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "RightStick";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "DPadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DPadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "DPadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "DPadRight";
        default:
            return nullptr;
    }
}

}  // namespace

Devices::Devices(host::input::InputSystem& input, host::ui::PointerRouter& router, host::ui::FocusNavigator& focus)
    : input_(input), router_(router), focus_(focus) {}

// Controllers still attached at the end are closed here; Detach closes those that leave earlier.
Devices::~Devices() {
    for (Pad& pad : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
}

// Works from SDL's key symbols, which follow the keyboard layout, not from the keys' physical
// places. A key without a name here gives an empty string.
std::string Devices::KeyName(int keycode) {
    // SDL numbers the letters in a row, as it does the digits and F1 to F12, so the distance from
    // the first one gives the name: SDLK_c is 2 past SDLK_a and becomes "C", SDLK_7 becomes
    // "Alpha7".
    if (keycode >= SDLK_a && keycode <= SDLK_z) return std::string(1, static_cast<char>('A' + (keycode - SDLK_a)));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return "Alpha" + std::string(1, static_cast<char>('0' + (keycode - SDLK_0)));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return "F" + std::to_string(keycode - SDLK_F1 + 1);
    switch (keycode) {
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        case SDLK_KP_ENTER:
            return "KeypadEnter";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_PERIOD:
            return "Period";
        case SDLK_SLASH:
            return "Slash";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        default:
            return {};
    }
}

// Without a recorder this does nothing, so callers need not ask whether one is set.
void Devices::Note(const std::string& kind, const std::string& name, float value) {
    if (recorder_) recorder_(InputNote{kind, name, value});
}

// Takes in the controllers that are already plugged in. Joysticks for which SDL has no controller
// mapping are passed over.
void Devices::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) Attach(i);
    }
}

// The pointer leads into pads_, so it holds only until Attach or Detach changes that list.
Devices::Pad* Devices::Find(int instance) {
    for (Pad& pad : pads_) {
        if (pad.instance == instance) return &pad;
    }
    return nullptr;
}

// SDL names a device by its index only when it is added; button, axis and removal events carry the
// instance id, so that is what the Pad keeps.
void Devices::Attach(int deviceIndex) {
    const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller opened by OpenControllers can be announced again by an added event; without
    // this check it would take a second slot.
    if (Find(instance)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // Takes the lowest free slot: with 0 and 2 in use the new controller gets 1, so one plugged
    // back in can fill the gap it left.
    int slot = 0;
    while (std::any_of(pads_.begin(), pads_.end(), [slot](const Pad& p) { return p.slot == slot; })) ++slot;
    Pad pad;
    pad.controller = controller;
    pad.instance = instance;
    pad.slot = slot;
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    input_.ConnectController(slot, name ? name : "");
    // A script's words are split at spaces.
    std::string word = name ? name : "";
    std::replace(word.begin(), word.end(), ' ', '_');
    // The note holds the slot and one word, such as "0 My_Pad"; a controller without a name is
    // written as "_" so that the second word is still there.
    Note("connect", std::to_string(slot) + " " + (word.empty() ? "_" : word));
}

// An instance that was never attached is ignored. The slot is read for the input layer and the
// note before the entry is erased, and from then on it is free for the next Attach.
void Devices::Detach(int instance) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [instance](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    input_.DisconnectController(it->slot);
    Note("disconnect", std::to_string(it->slot));
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

// Notes what the control is mapped to, not the control itself: a button mapped to two names gives
// two notes, and an unmapped one gives none. A replay therefore does not depend on which physical
// control was used.
void Devices::NoteControllerInput(int slot, const std::string& control, bool down, float value, bool isAxis) {
    const auto& maps = input_.Map().controllers;
    // A slot beyond the controller maps has no mapping to look up, so nothing is noted for it.
    if (slot < 0 || static_cast<std::size_t>(slot) >= maps.size()) return;
    const auto& map = maps[static_cast<std::size_t>(slot)];
    if (isAxis) {
        if (const auto it = map.axes.find(control); it != map.axes.end()) {
            for (const std::string& axis : it->second) Note("axis", axis, value);
        }
        return;
    }
    if (const auto it = map.buttons.find(control); it != map.buttons.end()) {
        for (const std::string& button : it->second) Note(down ? "press" : "release", button);
    }
}

// Feeds one key to the input layer and then to the menus, so the same arrow key can reach both.
// Repeats are kept from the input layer, which hears one press and one release.
void Devices::Key(int keycode, bool down, bool repeat) {
    const std::string name = KeyName(keycode);
    // Only the keys the game has a use for reach it (and a replay), so that a replay names
    // nothing but what the game knows; the others still move the menus' focus below.
    const bool known = input_.Map().keyboard.keys.contains(name) || name == host::input::InputSystem::kEscapeKey;
    if (known && !repeat) {
        if (down) {
            input_.PressKey(name);
        } else {
            input_.ReleaseKey(name);
        }
        Note(down ? "key" : "keyup", name);
    }
    // Enter holds the focused control down until it is let go, as a finger would, so that a
    // control that tells a press from a release hears both.
    if ((keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && !repeat) {
        const host::Node* pressed = down ? focus_.PressDown() : focus_.PressUp();
        if (pressed) Note(down ? "down" : "up", host::ui::ControlPath(*pressed));
        return;
    }
    // Repeats do get this far, so holding an arrow key keeps moving the focus.
    if (!down) return;
    // The menus' focus.
    using Direction = host::ui::FocusNavigator::Direction;
    switch (keycode) {
        case SDLK_LEFT:
            focus_.Move(Direction::left);
            break;
        case SDLK_RIGHT:
            focus_.Move(Direction::right);
            break;
        case SDLK_UP:
            focus_.Move(Direction::up);
            break;
        case SDLK_DOWN:
            focus_.Move(Direction::down);
            break;
        default:
            break;
    }
}

// Phase 0 is a press, 1 a move and anything else a release. Positions arrive in window points and
// the router gets them in pixels: at a ratio of 2, x = 100 becomes 200.
void Devices::Pointer(int id, float x, float y, int phase, const Window& window) {
    const float ratio = window.PixelRatio();
    x *= ratio;
    y *= ratio;
    if (phase == 0) {
        // A press by mouse or finger takes the focus away from the keyboard and controllers.
        focus_.Clear();
        router_.Down(id, x, y);
        Note("pointer", "down", 1.0f);
        if (host::Node* held = router_.Holding(id)) Note("down", host::ui::ControlPath(*held));
    } else if (phase == 1) {
        router_.Move(id, x, y);
    } else {
        // The held control and its path are taken before Up, so the note does not depend on what
        // the release does to the control.
        host::Node* held = router_.Holding(id);
        const std::string path = held ? host::ui::ControlPath(*held) : std::string();
        // Let go somewhere else, the press comes to nothing: the replay says so.
        const bool clicked = router_.Up(id, x, y);
        if (held) Note(clicked ? "up" : "cancel", path);
        // With several fingers down, the release is noted only when the last one is lifted.
        if (!router_.AnyDown()) Note("pointer", "up", 0.0f);
    }
}

// The input layer and the notes get the button first, whatever the menus then do with it. Events
// from an unattached controller are dropped.
void Devices::PadButton(int instance, int button, bool down) {
    Pad* pad = Find(instance);
    const char* name = ButtonName(button);
    if (!pad || !name) return;
    input_.SetControllerButton(pad->slot, name, down);
    NoteControllerInput(pad->slot, name, down, 0.0f, false);
    // A holds the focused control down until it is let go, as Enter does.
    if (button == SDL_CONTROLLER_BUTTON_A) {
        const host::Node* pressed = down ? focus_.PressDown() : focus_.PressUp();
        if (pressed) Note(down ? "down" : "up", host::ui::ControlPath(*pressed));
        return;
    }
    if (!down) return;
    using Direction = host::ui::FocusNavigator::Direction;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            focus_.Move(Direction::up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            focus_.Move(Direction::down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            focus_.Move(Direction::left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            focus_.Move(Direction::right);
            break;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_B:
            // B goes back only while a control has the focus; Start needs no focus.
            if (button == SDL_CONTROLLER_BUTTON_B && !focus_.Focused()) break;  // B shoots in a match
            // Start pauses the match or goes back a screen, as Escape does.
            if (const host::Node* pressed = focus_.Cancel()) Note("click", host::ui::ControlPath(*pressed));
            break;
        default:
            break;
    }
}

// Takes a value of about -1 to 1. The order matters: the sign is turned and the dead zone applied
// before the input layer, the notes and the menus see the value, so they agree on it.
void Devices::PadAxis(int instance, int axis, float value) {
    Pad* pad = Find(instance);
    if (!pad) return;
    const char* name = nullptr;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            name = "LeftStickX";
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL counts downwards as positive, so a stick pushed fully up arrives as -1 and
            // leaves as +1.
            name = "LeftStickY", value = -value;
            break;  // up is +1
        case SDL_CONTROLLER_AXIS_RIGHTX:
            name = "RightStickX";
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            name = "RightStickY", value = -value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            name = "LeftTrigger";
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            name = "RightTrigger";
            break;
        default:
            return;
    }
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A stick at 0.15 reads as 0, which hides the drift of a resting stick; 0.2 itself passes
    // unchanged.
    if (!trigger && std::fabs(value) < kDeadZone) value = 0.0f;
    input_.SetControllerAxis(pad->slot, name, value);
    NoteControllerInput(pad->slot, name, false, value, true);
    if (trigger) {
        // A trigger pulled past half way is also a button of that name.
        bool& held = pad->triggers[axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1];
        // Acts only on a change of state: readings of 0.3, 0.6, 0.8 and 0.5 give one press at 0.6
        // and one release at 0.5.
        if ((value > 0.5f) != held) {
            held = value > 0.5f;
            input_.SetControllerButton(pad->slot, name, held);
            NoteControllerInput(pad->slot, name, held, 0.0f, false);
        }
        return;
    }
    // The left stick moves the menus' focus once each time it is pushed over.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        float& last = pad->stick[axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
        using Direction = host::ui::FocusNavigator::Direction;
        // Compares with the previous reading of the same axis: 0.3, 0.7, 0.9 moves the focus once,
        // at 0.7, and the stick must come back to 0.6 or less before it can move it again.
        if (std::fabs(value) > 0.6f && std::fabs(last) <= 0.6f) {
            if (axis == SDL_CONTROLLER_AXIS_LEFTX)
                focus_.Move(value > 0 ? Direction::right : Direction::left);
            else
                focus_.Move(value > 0 ? Direction::up : Direction::down);
        }
        // Kept for small readings too, since it is the return towards the centre that allows the
        // next move.
        last = value;
    }
}

WindowAction Devices::Handle(const SDL_Event& e, const Window& window) {
    // While not live, the game hears no keys, pointers or controllers. Quit and window events
    // leave this switch by break and are handled by the one below, and three function keys still
    // give their window actions.
    if (!live_) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_WINDOWEVENT:
                break;
            case SDL_KEYDOWN: {
                const int key = e.key.keysym.sym;
                if (e.key.repeat) return WindowAction::none;
                if (key == SDLK_F11) return WindowAction::toggleFullscreen;
                if (key == SDLK_F3) return WindowAction::toggleOverlay;
                if (key == SDLK_F12) return WindowAction::screenshot;
                return WindowAction::none;
            }
            default:
                return WindowAction::none;
        }
    }
    switch (e.type) {
        case SDL_QUIT:
            return WindowAction::quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowAction::resized;
            // When the focus is lost with Alt held, as in Alt+Tab, its release may never arrive
            // here; a stale alt_ would make the next plain Enter switch to full screen.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) alt_ = false;
            return WindowAction::none;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const int key = e.key.keysym.sym;
            if (key == SDLK_LALT || key == SDLK_RALT) alt_ = down;
            // A press that gives a window action returns before Key, so Alt+Enter does not also
            // press the focused control. Held keys do not toggle again, as repeats are left out.
            if (down && !e.key.repeat) {
                if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt_))
                    return WindowAction::toggleFullscreen;
                if (key == SDLK_F3) return WindowAction::toggleOverlay;
                if (key == SDLK_F12) return WindowAction::screenshot;
                if (key == SDLK_ESCAPE) {
                    // The input layer gets Escape before the menus act on it; its release takes
                    // the common path below.
                    Key(key, true, false);
                    if (const host::Node* pressed = focus_.Cancel()) Note("click", host::ui::ControlPath(*pressed));
                    return WindowAction::none;
                }
            }
            Key(key, down, e.key.repeat != 0);
            return WindowAction::none;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a finger as a made-up mouse. Those events are skipped here and
            // under motion, as the finger events below already deliver the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return WindowAction::none;
            Pointer(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                    e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, window);
            return WindowAction::none;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowAction::none;
            Pointer(0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), 1, window);
            return WindowAction::none;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            window.PointSize(w, h);
            const int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            // Finger positions come as fractions of the window, so 0.5 across 800 points is 400,
            // which Pointer then scales to pixels. The added 1 keeps finger 0 apart from the
            // mouse, whose id is 0.
            Pointer(static_cast<int>(e.tfinger.fingerId % 1000000) + 1, e.tfinger.x * static_cast<float>(w),
                    e.tfinger.y * static_cast<float>(h), phase, window);
            return WindowAction::none;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event's number is a device index, unlike in the controller events that
            // follow, where it is the instance id.
            Attach(e.cdevice.which);
            return WindowAction::none;
        case SDL_CONTROLLERDEVICEREMOVED:
            Detach(e.cdevice.which);
            return WindowAction::none;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return WindowAction::none;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values are 16-bit, so dividing by 32767 makes full deflection 1.
            PadAxis(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            return WindowAction::none;
        default:
            return WindowAction::none;
    }
}

}  // namespace platform
