#pragma once
// The behaviour of the team-management state of the game manager's animator: it has none of its
// own, the state only marks where the overlay is.

#include "host/animation/AnimStateBehaviour.h"

namespace States::GameManager {

class TeamManagement : public host::AnimStateBehaviour {
public:
    static constexpr const char* kTypeName = "TeamManagement";
};

}  // namespace States::GameManager
