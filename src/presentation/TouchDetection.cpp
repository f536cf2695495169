#include "presentation/TouchDetection.h"

void TouchDetection::Tick() {
    const int s = touchSteps;
    if (s == kTapped) {
        // Both pulses in one tick: the press may well have hidden its own button, whose tick
        // would not come again to give the release.
        touchStart = true;
        touchEnd = true;
        touchSteps = 0;
        return;
    }
    if (touchMoved && s <= 1) {
        touchSteps = s + 1;
        touchStart = s == 0;
        touchEnd = false;
        return;
    }
    touchStart = s == 1;
    if (s == 3) {
        touchEnd = true;
        touchSteps = 0;
    } else {
        touchEnd = false;
    }
}
