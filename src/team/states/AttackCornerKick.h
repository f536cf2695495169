/*
 * State of the side taking a corner; Enter resets the flag and sets the wait to 1, replacing the
 * initial 3.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class AttackCornerKick : public TeamState<AttackCornerKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackCornerKick";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool hasSendMesssage = false;
    float waitTime = 3.0f;
};

}  // namespace States::Team
