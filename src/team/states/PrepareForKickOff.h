/*
 * Declares a team state that overrides entry and execution and keeps a flag and a wait time of its
 * own.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class PrepareForKickOff : public TeamState<PrepareForKickOff> {
public:
    static constexpr std::string_view kTypeName = "States.Team.PrepareForKickOff";

    void CustomExecute() override;
    void Enter() override;

    bool hasSendMessage = false;
    float waitTime = 0.0f;
};

}  // namespace States::Team
