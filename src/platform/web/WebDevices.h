#pragma once
// The page's keyboard, mouse, touch screen and game controllers, from the browser's events
// (Emscripten's html5.h) into the game, as the desktop's Devices does with SDL's: keys and
// controller controls into the input layer under its own names, pointers and every finger onto
// the user interface's controls, and the keyboard and controllers onto the menus' focus. The
// first touch also tells the input layer that this is a touch screen, which shows the on-screen
// controls.

#include <string>
#include <vector>

namespace host {
namespace input {
class InputSystem;
}
namespace ui {
class FocusNavigator;
class PointerRouter;
}  // namespace ui
}  // namespace host

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenGamepadEvent;
struct EmscriptenFocusEvent;

namespace platform::web {

class WebCanvas;

class WebDevices {
public:
    WebDevices(host::input::InputSystem& input, host::ui::PointerRouter& router, host::ui::FocusNavigator& focus,
               const WebCanvas& canvas);
    ~WebDevices();
    WebDevices(const WebDevices&) = delete;
    WebDevices& operator=(const WebDevices&) = delete;

    // Starts listening to the page's events.
    void Listen();
    // Reads the controllers; the browser has no events for their buttons and sticks.
    void PollControllers();

    // The input layer's name of a KeyboardEvent.code ("KeyA" -> "A", "ArrowLeft" -> "LeftArrow"),
    // or empty for a key the game has no name for.
    static std::string KeyName(const std::string& code);

private:
    struct Pad {
        long index = -1;  // the browser's gamepad index
        int slot = -1;    // the input layer's controller slot
        std::vector<bool> buttons;
        std::vector<double> axes;
    };

    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* self);

    bool Key(const std::string& code, bool down, bool repeat);
    void Pointer(int id, double cssX, double cssY, int phase);
    void ReleaseEverything();
    void ReadPad(const EmscriptenGamepadEvent& state);
    void PadButton(Pad& pad, int button, bool down);
    void PadAxis(Pad& pad, int axis, double value);
    Pad* Find(long index);

    host::input::InputSystem& input_;
    host::ui::PointerRouter& router_;
    host::ui::FocusNavigator& focus_;
    const WebCanvas& canvas_;
    std::vector<Pad> pads_;
    std::vector<std::string> heldKeys_;
    bool mouseDown_ = false;
};

}  // namespace platform::web
