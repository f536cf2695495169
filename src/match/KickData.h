#pragma once

#include "common/Enums.h"
#include "host/Math.h"

namespace Entities {

class Player;

// A pending kick: a ground pass at `power` towards `destination`, or a lofted pass landing there
// after `time` seconds with its horizontal speed capped at `power`.
struct KickData {
    float time = 0.0f;
    float power = 0.0f;
    Player* receiver = nullptr;  // for a shot, the opposing goalkeeper
    Others::Enums::BallKickType ballKickType = Others::Enums::BallKickType::shortBall;
    host::Vec3 destination;
};

}  // namespace Entities
