#pragma once
// A zone beyond a goal line beside the goal: a corner kick or a goal kick.

#include "host/Component.h"

namespace host {
class Node;
}

namespace Entities {
class Team;
}

namespace Others {

class GoalKickCornerKickTrigger : public host::Component {
public:
    void OnCreate() override;
    void OnZoneEnter(host::Collider& other) override;

    Entities::Team* owner = nullptr;  // the team that defends this goal line
    host::Node* cornerKickTackerSpot = nullptr;
    host::Node* cornerKickSpot = nullptr;
    host::Node* goalKickSpot = nullptr;
    host::Node* keeperSpot = nullptr;
};

}  // namespace Others
