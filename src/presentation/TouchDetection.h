#pragma once
// Turns presses on an on-screen button into one-frame pulses that game logic polls: touchStart in
// the first frame after a press (if still held), touchEnd in the first frame after the release.
// A press that comes to nothing (the finger let go off the button, or the button hidden or moved
// away from under it) is no release: it gives no touchEnd, as it gives the button no click.

#include "host/Component.h"

class TouchDetection : public host::Component {
public:
    bool touchStart = false;
    bool touchMoved = false;  // the button is being held
    bool touchEnd = false;

    void OnPressDown() override { touchMoved = true; }
    void OnPressCancel() override { cancelled_ = true; }
    void OnPressUp() override {
        touchMoved = false;
        touchSteps = cancelled_ ? 0 : 3;
        cancelled_ = false;
    }
    void Tick() override;

    int TouchSteps() const { return touchSteps; }
    // The touchStart this frame's tick will set, as things stand before it.
    bool StartsThisFrame() const { return touchMoved && touchSteps <= 1 ? touchSteps == 0 : touchSteps == 1; }

private:
    // 0 -> 1 -> 2 while held; 3 on release, which the next tick turns into the release pulse.
    int touchSteps = 0;
    bool cancelled_ = false;  // the press under way came to nothing
};
