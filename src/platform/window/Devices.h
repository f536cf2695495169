#pragma once
// The desktop's keyboard, mouse, touch screen and game controllers, from SDL's events into the
// game: keys and controller controls into the input layer (which maps them onto the game's
// virtual axes and buttons), pointers onto the user interface's controls, and the keyboard and
// controllers onto the menus' focus. What it applies is told to a recorder, so that a replay can
// play it again.

#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace host {
class Node;
namespace input {
class InputSystem;
}
namespace ui {
class FocusNavigator;
class PointerRouter;
}  // namespace ui
}  // namespace host

namespace platform {

class Window;

// What an event asks of the program beyond the game's input.
enum class WindowAction { none, quit, toggleFullscreen, toggleOverlay, screenshot, resized };

// One input as a script line would give it: "key Space", "keyup Space", "down StartMenu/Play",
// "up StartMenu/Play", "cancel StartMenu/Play", "click StartMenu/Play", "pointer down",
// "press JoyStickOnePass/Press", "axis JoyStickOneHorizontal 0.5", "connect 0 Pad_Name",
// "disconnect 0"...
struct InputNote {
    std::string kind;
    std::string name;
    float value = 0.0f;
};

class Devices {
public:
    Devices(host::input::InputSystem& input, host::ui::PointerRouter& router, host::ui::FocusNavigator& focus);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    using Recorder = std::function<void(const InputNote&)>;
    void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

    // Opens the controllers plugged in before the game started.
    void OpenControllers();
    WindowAction Handle(const SDL_Event& event, const Window& window);
    // Off, the person's keys, pointer and controllers reach nothing (a replay plays instead);
    // the window's own keys (full screen, overlay, screenshot) and closing it still work.
    void SetGameInput(bool on) { live_ = on; }

    // The input layer's name of an SDL key, or empty for one the game has no name for.
    static std::string KeyName(int keycode);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instance = -1;  // SDL's joystick instance id
        int slot = -1;      // the input layer's controller slot
        bool triggers[2] = {false, false};
        float stick[2] = {0.0f, 0.0f};  // the left stick, for moving the menus' focus
    };

    void Note(const std::string& kind, const std::string& name, float value = 0.0f);
    void Key(int keycode, bool down, bool repeat);
    void Pointer(int id, float x, float y, int phase, const Window& window);
    void PadButton(int instance, int button, bool down);
    void PadAxis(int instance, int axis, float value);
    void Attach(int deviceIndex);
    void Detach(int instance);
    Pad* Find(int instance);
    void NoteControllerInput(int slot, const std::string& control, bool down, float value, bool isAxis);

    host::input::InputSystem& input_;
    host::ui::PointerRouter& router_;
    host::ui::FocusNavigator& focus_;
    std::vector<Pad> pads_;
    Recorder recorder_;
    bool live_ = true;
    bool alt_ = false;
};

}  // namespace platform
