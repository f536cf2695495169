/*
 * Counts ticks of a hold so that touchStart lasts one tick; a release tick resets the count to 0.
 */
#include "presentation/TouchDetection.h"

void TouchDetection::Tick() {
    const int s = touchSteps;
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
