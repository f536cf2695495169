/*
 * Turns the browser's keyboard, mouse, touch and gamepad input into calls on the input layer, the
 * pointer router and the menus' focus. Listen registers static callbacks that find the object
 * again through their user data; gamepads are read only when PollControllers is called. Mouse and
 * touch meet in Pointer, which turns CSS pixels into drawing-buffer pixels. heldKeys_ and pads_
 * keep what was last reported, so that a repeated key or an unchanged button or stick is not
 * reported again.
 */
#include "platform/web/WebDevices.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/input/InputSystem.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/PointerRouter.h"
#include "platform/web/WebCanvas.h"

namespace platform::web {
namespace {

using Direction = host::ui::FocusNavigator::Direction;

constexpr double kDeadZone = 0.2;
// Touch ids are kept apart from the mouse's (0).
constexpr int kFirstTouchId = 1;

// The standard mapping of the Gamepad API, by button index, under the input layer's names.
constexpr const char* kPadButtons[] = {
    "South", "East",  "West",      "North",      "LeftShoulder", "RightShoulder", "LeftTrigger", "RightTrigger",
    "Back",  "Start", "LeftStick", "RightStick", "DPadUp",       "DPadDown",      "DPadLeft",    "DPadRight"};
constexpr int kPadButtonCount = static_cast<int>(std::size(kPadButtons));
// Places in kPadButtons, so the two must change together. The unnumbered ones count on from kUp:
// 13, 14 and 15.
enum PadButtonIndex {
    kSouth = 0,
    kEast = 1,
    kLeftTrigger = 6,
    kRightTrigger = 7,
    kStart = 9,
    kUp = 12,
    kDown,
    kLeft,
    kRight
};
// The order is the browser's axis order. ReadPad relies on odd places being vertical, and PadAxis
// on the first two being the left stick.
constexpr const char* kPadAxes[] = {"LeftStickX", "LeftStickY", "RightStickX", "RightStickY"};

}  // namespace

// Registers nothing: no key, mouse or touch event arrives until Listen is called.
WebDevices::WebDevices(host::input::InputSystem& input, host::ui::PointerRouter& router,
                       host::ui::FocusNavigator& focus, const WebCanvas& canvas)
    : input_(input), router_(router), focus_(focus), canvas_(canvas) {}

// The browser still holds `this` as user data, so each callback set in Listen is taken off here by
// setting null for the same target. An event added there needs its line here, or it would fire on
// a destroyed object. The canvas must still exist, since its selector is read.
WebDevices::~WebDevices() {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseleave_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
}

// Keys are heard on the window, so the canvas need not have the focus; mouse and touch are heard
// on the canvas alone. `this` is handed over as a plain pointer, so the object must not move
// afterwards.
void WebDevices::Listen() {
    const char* target = canvas_.Selector().c_str();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
}

// Goes by the key's physical code, not the character it types: "KeyW" becomes "W", "Digit3"
// "Alpha3" and "ArrowLeft" "LeftArrow", while "F5" stays. An empty result means that the key has
// no name here.
std::string WebDevices::KeyName(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') return code.substr(3);
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') {
        return "Alpha" + code.substr(5);
    }
    // The length limit keeps std::stoi to two digits at most; F13 and above go on to the table and
    // end up unnamed.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' &&
        std::all_of(code.begin() + 1, code.end(), ::isdigit)) {
        const int n = std::stoi(code.substr(1));
        if (n >= 1 && n <= 12) return code;
    }
    static const std::pair<const char*, const char*> kNames[] = {
        {"ArrowLeft", "LeftArrow"},       {"ArrowRight", "RightArrow"}, {"ArrowUp", "UpArrow"},
        {"ArrowDown", "DownArrow"},       {"Space", "Space"},           {"Enter", "Return"},
        {"NumpadEnter", "KeypadEnter"},   {"Escape", "Escape"},         {"Tab", "Tab"},
        {"Backspace", "Backspace"},       {"Period", "Period"},         {"Slash", "Slash"},
        {"ShiftLeft", "LeftShift"},       {"ShiftRight", "RightShift"}, {"ControlLeft", "LeftControl"},
        {"ControlRight", "RightControl"}, {"AltLeft", "LeftAlt"},       {"AltRight", "RightAlt"}};
    for (const auto& [from, to] : kNames) {
        if (code == from) return to;
    }
    return {};
}

int WebDevices::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // EM_TRUE tells Emscripten to prevent the browser's default action, so Key's result decides
    // whether the page reacts to the key too.
    return static_cast<WebDevices*>(self)->Key(event->code, down, event->repeat != 0) ? EM_TRUE : EM_FALSE;
}

bool WebDevices::Key(const std::string& code, bool down, bool repeat) {
    const std::string name = KeyName(code);
    // Unnamed keys are left to the browser.
    if (name.empty()) return false;
    // As on the desktop: only the keys the game has a use for reach it; the others still move the
    // menus' focus below.
    const bool known = input_.Map().keyboard.keys.contains(name) || name == host::input::InputSystem::kEscapeKey;
    // heldKeys_ pairs presses with releases: a second press of a held key is dropped, and so is a
    // release whose press was never passed on, as after ReleaseEverything.
    if (known && !repeat) {
        const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), name);
        if (down && held == heldKeys_.end()) {
            heldKeys_.push_back(name);
            input_.PressKey(name);
        } else if (!down && held != heldKeys_.end()) {
            heldKeys_.erase(held);
            input_.ReleaseKey(name);
        }
    }
    if (!repeat && (name == "Return" || name == "KeypadEnter")) {
        // Enter holds the focused control down until it is let go, as a finger would.
        if (down) {
            focus_.PressDown();
        } else {
            focus_.PressUp();
        }
    } else if (down) {
        // Auto-repeat is let through for the arrows, so a held arrow keeps moving the focus;
        // Escape below acts on the first press only.
        if (name == "LeftArrow") focus_.Move(Direction::left);
        if (name == "RightArrow") focus_.Move(Direction::right);
        if (name == "UpArrow") focus_.Move(Direction::up);
        if (name == "DownArrow") focus_.Move(Direction::down);
        // Pauses the match or goes back a screen.
        if (!repeat && name == "Escape") focus_.Cancel();
    }
    // The browser keeps its own keys (reload, full screen, its tools); the rest are the game's,
    // which must not scroll the page.
    return name[0] != 'F' || name.size() == 1;
}

int WebDevices::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebDevices*>(self)->ReleaseEverything();
    return EM_FALSE;
}

// The page lost the keyboard: keys let go elsewhere would otherwise stay held.
void WebDevices::ReleaseEverything() {
    // The list is emptied afterwards, so if a key's own release still arrives, Key finds it no
    // longer held and does not send it twice.
    for (const std::string& key : heldKeys_) input_.ReleaseKey(key);
    heldKeys_.clear();
}

int WebDevices::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& devices = *static_cast<WebDevices*>(self);
    const double x = event->targetX, y = event->targetY;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // Only the main button (0) counts as a press; the others are left to the browser.
            if (event->button != 0) return EM_FALSE;
            devices.mouseDown_ = true;
            devices.Pointer(0, x, y, 0);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release counts only if its press began on the canvas and has not been cancelled by
            // leaving it.
            if (event->button != 0 || !devices.mouseDown_) return EM_FALSE;
            devices.mouseDown_ = false;
            devices.Pointer(0, x, y, 2);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // Let go outside the canvas, the press comes to nothing.
            if (devices.mouseDown_) devices.Pointer(0, x, y, 3);
            devices.mouseDown_ = false;
            return EM_FALSE;
        default:
            // Moves are passed on with or without a button held, so the router also follows a
            // mouse that only hovers.
            devices.Pointer(0, x, y, 1);
            return EM_FALSE;
    }
}

int WebDevices::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& devices = *static_cast<WebDevices*>(self);
    devices.input_.SetTouchScreen(true);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event lists the other fingers on the screen as well. Without this test, a second
        // finger landing would send the first one's press again.
        if (!t.isChanged) continue;
        // The remainder keeps the id well within an int, and the shift keeps it off the mouse's 0:
        // identifier 0 becomes 1, and 999999 becomes 1000000.
        const int id = static_cast<int>(t.identifier % 1000000) + kFirstTouchId;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                devices.Pointer(id, t.targetX, t.targetY, 0);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                devices.Pointer(id, t.targetX, t.targetY, 1);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                devices.Pointer(id, t.targetX, t.targetY, 2);
                break;
            default:
                devices.Pointer(id, t.targetX, t.targetY, 3);
                break;
        }
    }
    // Handled here: no mouse events are made up from the touches, and the page neither scrolls
    // nor zooms under the thumbs.
    return EM_TRUE;
}

// phase: 0 down, 1 move, 2 up, 3 taken away by the system.
void WebDevices::Pointer(int id, double cssX, double cssY, int phase) {
    // The ratio is asked for at each event, since it can change when the page is zoomed. At a
    // ratio of 2, CSS (100, 50) becomes (200, 100) in the buffer.
    const float ratio = static_cast<float>(canvas_.PixelRatio());
    const float x = static_cast<float>(cssX) * ratio;
    const float y = static_cast<float>(cssY) * ratio;
    switch (phase) {
        case 0:
            // A press by mouse or finger takes the focus mark off before the router acts on it.
            focus_.Clear();
            router_.Down(id, x, y);
            break;
        case 1:
            router_.Move(id, x, y);
            break;
        case 2:
            router_.Up(id, x, y);
            break;
        default:
            router_.Cancel(id);
            break;
    }
}

// The pointer leads into pads_, so it is good only until a pad is added or erased.
WebDevices::Pad* WebDevices::Find(long index) {
    for (Pad& pad : pads_) {
        if (pad.index == index) return &pad;
    }
    return nullptr;
}

void WebDevices::PollControllers() {
    // The sample must come first: the status calls below read the snapshot it takes. If it fails,
    // the known pads stay as they are and are not taken for unplugged.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    std::vector<long> seen;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        // Only the standard layout says which button is which.
        if (std::strcmp(state.mapping, "standard") != 0) continue;
        seen.push_back(state.index);
        ReadPad(state);
    }
    for (auto it = pads_.begin(); it != pads_.end();) {
        // A known pad not seen in this round is disconnected, and its slot is free for the next
        // one. erase returns the following element, so `it` moves on only in the other branch.
        if (std::find(seen.begin(), seen.end(), it->index) == seen.end()) {
            input_.DisconnectController(it->slot);
            it = pads_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebDevices::ReadPad(const EmscriptenGamepadEvent& state) {
    Pad* pad = Find(state.index);
    if (!pad) {
        // Takes the lowest free slot: with 0 and 2 in use the new pad gets 1. The others keep
        // theirs, so a player's slot does not shift when somebody else unplugs.
        int slot = 0;
        while (std::any_of(pads_.begin(), pads_.end(), [slot](const Pad& p) { return p.slot == slot; })) ++slot;
        Pad added;
        added.index = state.index;
        added.slot = slot;
        // Starts with everything released and centred, so a button already held when the pad
        // appears counts as a change and is reported in the same call.
        added.buttons.assign(kPadButtonCount, false);
        added.axes.assign(std::size(kPadAxes), 0.0);
        pads_.push_back(added);
        // Points at the copy inside pads_; changes made to `added` would be lost.
        pad = &pads_.back();
        input_.ConnectController(slot, state.id);
    }
    for (int b = 0; b < kPadButtonCount && b < state.numButtons; ++b) {
        const bool trigger = b == kLeftTrigger || b == kRightTrigger;
        // A trigger counts as pressed above half its travel: 0.5 is still up, 0.51 is down.
        const bool down = trigger ? state.analogButton[b] > 0.5 : state.digitalButton[b] != 0;
        if (down != pad->buttons[static_cast<std::size_t>(b)]) PadButton(*pad, b, down);
    }
    for (int a = 0; a < static_cast<int>(std::size(kPadAxes)) && a < state.numAxes; ++a) {
        // The page's sticks point down for +1; the input layer's up.
        double value = a % 2 == 1 ? -state.axis[a] : state.axis[a];
        // Snaps small values to 0 without stretching the rest: 0.19 becomes 0 and 0.21 stays 0.21.
        // A resting stick's jitter thus causes no change to report.
        if (std::fabs(value) < kDeadZone) value = 0.0;
        if (value != pad->axes[static_cast<std::size_t>(a)]) PadAxis(*pad, a, value);
    }
    // The triggers are analogue too: the input layer's axes of their names (and, pulled past half
    // way, the buttons above).
    for (const int t : {kLeftTrigger, kRightTrigger}) {
        if (t < state.numButtons)
            input_.SetControllerAxis(pad->slot, kPadButtons[t], static_cast<float>(state.analogButton[t]));
    }
}

void WebDevices::PadButton(Pad& pad, int button, bool down) {
    pad.buttons[static_cast<std::size_t>(button)] = down;
    input_.SetControllerButton(pad.slot, kPadButtons[button], down);
    // South holds the focused control down until it is let go, as Enter does.
    if (button == kSouth) {
        if (down) {
            focus_.PressDown();
        } else {
            focus_.PressUp();
        }
        return;
    }
    // The focus reacts to presses only; the release has already reached the input layer above.
    if (!down) return;
    switch (button) {
        case kUp:
            focus_.Move(Direction::up);
            break;
        case kDown:
            focus_.Move(Direction::down);
            break;
        case kLeft:
            focus_.Move(Direction::left);
            break;
        case kRight:
            focus_.Move(Direction::right);
            break;
        case kEast:
            // With nothing focused the press stays a game button; otherwise it falls through and
            // cancels, as Start does.
            if (!focus_.Focused()) break;  // East shoots in a match
            [[fallthrough]];
        case kStart:
            focus_.Cancel();
            break;  // pauses the match or goes back a screen
        default:
            break;
    }
}

void WebDevices::PadAxis(Pad& pad, int axis, double value) {
    double& last = pad.axes[static_cast<std::size_t>(axis)];
    input_.SetControllerAxis(pad.slot, kPadAxes[axis], static_cast<float>(value));
    // The left stick moves the menus' focus once each time it is pushed over.
    if (axis <= 1 && std::fabs(value) > 0.6 && std::fabs(last) <= 0.6) {
        // Positive is up on the vertical axis because ReadPad has already turned the sign round.
        if (axis == 0)
            focus_.Move(value > 0 ? Direction::right : Direction::left);
        else
            focus_.Move(value > 0 ? Direction::up : Direction::down);
    }
    // Stays last: `last` refers into pad.axes, and the test above needs the old value.
    last = value;
}

}  // namespace platform::web
