#pragma once
// The input layer: named virtual axes and buttons fed by the keyboard (through a key map), game
// controllers (through a control map per controller slot), the on-screen joystick and a script
// of timed inputs. The scene advances it once at the very start of every frame, so that "went
// down this frame" holds for exactly the frame in which a press is first seen.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/InputScript.h"

namespace host::input {

// Which virtual inputs a physical key or controller control feeds.
struct AxisFeed {
    std::string axis;
    float value = 1.0f;  // what the axis reads while the key is held (usually +1 or -1)
};

struct ControlFeeds {
    std::vector<std::string> buttons;
    std::vector<AxisFeed> axes;
};

// Key name -> what it feeds. Key names are the layer's own ("LeftArrow", "A", "Space", "Return").
struct KeyboardMap {
    std::map<std::string, ControlFeeds, std::less<>> keys;

    void BindButton(std::string key, std::string button) { keys[std::move(key)].buttons.push_back(std::move(button)); }
    void BindAxis(std::string key, std::string axis, float value) {
        keys[std::move(key)].axes.push_back({std::move(axis), value});
    }
};

// For one controller slot: its buttons by control name, and its sticks by control name onto axes.
struct ControllerMap {
    std::map<std::string, std::vector<std::string>, std::less<>> buttons;  // "South" -> {"PadOneJump"}
    std::map<std::string, std::vector<std::string>, std::less<>> axes;     // "LeftStickX" -> {"PadOneHorizontal"}
};

// The on-screen joystick feeds two axes.
struct StickMap {
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
};

struct InputMap {
    KeyboardMap keyboard;
    std::vector<ControllerMap> controllers;  // by slot
    StickMap stick;
};

class InputSystem {
public:
    static constexpr std::string_view kEscapeKey = "Escape";

    InputSystem() = default;
    explicit InputSystem(InputMap map) : map_(std::move(map)) {}

    void SetMap(InputMap map) { map_ = std::move(map); }
    const InputMap& Map() const { return map_; }

    // Advances to the frame that starts at `now` (unscaled seconds): applies the script's inputs
    // that are due, then takes this frame's held, down and up states.
    void BeginFrame(double now);

    // Queries for the current frame. An unknown name answers 0 or false.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // A key, a controller button or a scripted button went down this frame (the pointer does not
    // count).
    bool AnyKeyDown() const { return anyKeyDown_; }
    bool EscapeDown() const;
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool PointerHeld() const { return pointer_.held; }
    bool PointerDown() const { return pointer_.down; }
    bool PointerUp() const { return pointer_.up; }
    // Names of the connected game controllers by slot; an empty name is a slot with no name.
    std::vector<std::string> ControllerNames() const;
    // Counts connections and disconnections, so that a reader of the list can tell it changed.
    int ControllerListVersion() const { return controllerListVersion_; }
    // Whether the person plays on a touch screen: the on-screen controls are shown then only.
    bool TouchScreen() const { return touchScreen_; }
    // The share of the screen's width or height at each edge that a notch, a rounded corner or the
    // system's own bars may cover: what stands against an edge of the screen stays inside it.
    struct SafeArea {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool operator==(const SafeArea&) const = default;
    };
    const SafeArea& ScreenSafeArea() const { return safeArea_; }
    void SetScreenSafeArea(SafeArea area) { safeArea_ = area; }
    // On a touch screen, the least width and height in screen pixels that a finger can be sure to
    // hit: a control drawn smaller takes the touches that land this near it. 0: as drawn.
    float TouchTargetPixels() const { return touchTargetPixels_; }
    void SetTouchTargetPixels(float pixels) { touchTargetPixels_ = pixels; }
    // The least height of text in screen pixels that reads on this screen (a phone's small
    // screen draws the canvas small); 0: as the text's style says.
    float LeastTextPixels() const { return leastTextPixels_; }
    void SetLeastTextPixels(float pixels) { leastTextPixels_ = pixels; }

    // Sources. Changes are seen from the next BeginFrame on.
    void PressKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    void ConnectController(int slot, std::string name);
    void DisconnectController(int slot);
    void SetControllerButton(int slot, std::string_view control, bool pressed);
    void SetControllerAxis(int slot, std::string_view control, float value);
    void SetStick(float horizontal, float vertical);
    void SetPointer(bool held);
    // Told by the platform when it knows the screen takes touches (at start, or at the first one).
    void SetTouchScreen(bool touch) { touchScreen_ = touch; }
    // An on-screen button holds a virtual button while a finger is on it, as a key would.
    void HoldScreenButton(std::string_view button, bool held) { HoldButton(button, held); }
    // A virtual input set directly (the script's "button" and "axis" inputs).
    void PressButton(std::string_view button);
    void ReleaseButton(std::string_view button);
    void SetAxis(std::string_view axis, float value);

    // Queues a script; its times are on the same clock as BeginFrame's `now`.
    void Play(const InputScript& script);
    bool ScriptFinished() const { return nextEvent_ >= script_.size(); }

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    // A source's press: counted so that two keys on one button hold it until both are released,
    // and latched so that a press and release between two frames still give a down and an up.
    struct Pending {
        int holders = 0;
        bool pressed = false;
        bool released = false;
    };
    struct Controller {
        bool connected = false;
        std::string name;
        std::set<std::string, std::less<>> held;
        std::map<std::string, float, std::less<>> axes;
    };

    void Apply(const InputEvent& event);
    void HoldButton(std::string_view button, bool pressed);
    void HoldKey(std::string_view key, bool pressed);
    Controller& Slot(int slot);
    static void Latch(std::map<std::string, Pending, std::less<>>& pending,
                      std::map<std::string, Edge, std::less<>>& edges);

    InputMap map_;

    std::map<std::string, Pending, std::less<>> pendingKeys_;
    std::map<std::string, Pending, std::less<>> pendingButtons_;
    std::map<std::string, Edge, std::less<>> keys_;
    std::map<std::string, Edge, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> scriptAxes_;
    std::set<std::string, std::less<>> scriptButtons_;
    std::map<std::string, float, std::less<>> axisValues_;  // this frame's axes
    std::vector<Controller> controllers_;
    int controllerListVersion_ = 0;
    float stickX_ = 0.0f;
    float stickY_ = 0.0f;
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    Edge pointer_;
    bool anyKeyDown_ = false;
    bool anyPressSinceFrame_ = false;
    SafeArea safeArea_;
    float touchTargetPixels_ = 0.0f;
    float leastTextPixels_ = 0.0f;
    bool touchScreen_ = false;

    std::vector<InputEvent> script_;
    std::size_t nextEvent_ = 0;
};

}  // namespace host::input
