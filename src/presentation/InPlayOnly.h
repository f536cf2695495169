#pragma once
// Shows the children of its node only while a match is being played: from the first kick-off's
// line-up to the last whistle, stoppages and a shoot-out included, but neither while the match
// waits for its start prompt nor at full time, and not once it is over. The match's on-screen
// stick and buttons carry it, so that they never lie over the prompt, the full-time screen or the
// menus that follow, whatever the overlay last did with them.

#include "host/Component.h"

class InPlayOnly : public host::Component {
public:
    void Tick() override;
};
