#pragma once
// Turns presses on an on-screen button into one-frame pulses that game logic polls: touchStart in
// the first frame after a press, touchEnd in the first frame after the release. A press released
// before any frame saw it held is still a press: the next frame gives both pulses, so that a quick
// tap or click does what a slow one does. A press that comes to nothing (the finger let go off the
// button, or the button hidden or moved away from under it) is no release: it gives no touchEnd,
// as it gives the button no click.

#include "host/Component.h"

class TouchDetection : public host::Component {
public:
    bool touchStart = false;
    bool touchMoved = false;  // the button is being held
    bool touchEnd = false;

    void OnPressDown() override { touchMoved = true; }
    void OnPressCancel() override { cancelled_ = true; }
    void OnPressUp() override {
        // A press no tick has seen yet keeps its start pulse.
        touchSteps = cancelled_ ? 0 : touchMoved && touchSteps == 0 ? kTapped : 3;
        touchMoved = false;
        cancelled_ = false;
    }
    void Tick() override;

    int TouchSteps() const { return touchSteps; }
    // The touchStart this frame's tick will set, as things stand before it.
    bool StartsThisFrame() const {
        return touchSteps == kTapped || (touchMoved && touchSteps <= 1 ? touchSteps == 0 : touchSteps == 1);
    }

private:
    // Pressed and released between two ticks: the next tick gives both pulses and goes back to 0.
    static constexpr int kTapped = 4;
    // 0 -> 1 -> 2 while held; 3 on release, which the next tick turns into the release pulse.
    int touchSteps = 0;
    bool cancelled_ = false;  // the press under way came to nothing
};
