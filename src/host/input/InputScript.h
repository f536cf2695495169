#pragma once
// Timed inputs for tests and the headless program: at time t press or release a key or a virtual
// button, set an axis, or move the pointer. Times are unscaled seconds since the scene began.

#include <string>
#include <vector>

namespace host::input {

struct InputEvent {
    enum class Kind { pressKey, releaseKey, pressButton, releaseButton, setAxis, pointerDown, pointerUp };
    double time = 0.0;
    Kind kind = Kind::pressKey;
    std::string name;
    float value = 0.0f;
};

class InputScript {
public:
    InputScript& PressKey(double time, std::string key) {
        return Add(time, InputEvent::Kind::pressKey, std::move(key));
    }
    InputScript& ReleaseKey(double time, std::string key) {
        return Add(time, InputEvent::Kind::releaseKey, std::move(key));
    }
    // Presses at `time` and releases `duration` seconds later.
    InputScript& TapKey(double time, std::string key, double duration) {
        PressKey(time, key);
        return ReleaseKey(time + duration, std::move(key));
    }
    InputScript& PressButton(double time, std::string button) {
        return Add(time, InputEvent::Kind::pressButton, std::move(button));
    }
    InputScript& ReleaseButton(double time, std::string button) {
        return Add(time, InputEvent::Kind::releaseButton, std::move(button));
    }
    InputScript& SetAxis(double time, std::string axis, float value) {
        return Add(time, InputEvent::Kind::setAxis, std::move(axis), value);
    }
    InputScript& PointerDown(double time) { return Add(time, InputEvent::Kind::pointerDown, {}); }
    InputScript& PointerUp(double time) { return Add(time, InputEvent::Kind::pointerUp, {}); }

    // In time order; events at the same time keep the order they were added in.
    std::vector<InputEvent> Events() const;

private:
    InputScript& Add(double time, InputEvent::Kind kind, std::string name, float value = 0.0f) {
        events_.push_back({time, kind, std::move(name), value});
        return *this;
    }
    std::vector<InputEvent> events_;
};

}  // namespace host::input
