/*
 * State of the side taking a goal kick; Enter resets the flag and wait, so each goal kick starts a
 * fresh countdown.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class AttackGoalKick : public TeamState<AttackGoalKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackGoalKick";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool hasSendMesssage = false;
    float waitTime = 3.0f;
};

}  // namespace States::Team
