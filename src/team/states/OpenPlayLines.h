#pragma once
// The three lines of a formation in open play, placed one after the other along the pitch, the
// same way whether the team attacks or defends: each line within its band, at its distance from
// the ball or from a line placed before it, towards one goal or the other.

#include <array>

#include "common/Range.h"
#include "host/Math.h"

namespace host {
class Node;
}

namespace Entities {
class Team;
}

namespace States::Team {

struct LineStep {
    host::Node* line = nullptr;
    Others::Range band;  // the band of the pitch it keeps to, from the team's own goal
    float distance = 0.0f;
    int from = -1;  // -1: measured from the ball; else from the line of that earlier step
    host::Vec3 direction;
};

// Places the steps' lines in their order. `min` and `max` are the band's ends as last worked out:
// the calling state keeps them between its ticks (a team of no side leaves them as they were).
void PlaceOpenPlayLines(const Entities::Team& team, host::Vec3 ownGoal, host::Vec3 ownForward, host::Vec3 ball,
                        const std::array<LineStep, 3>& steps, float& min, float& max);

}  // namespace States::Team
