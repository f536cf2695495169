/*
 * State of the side facing a goal kick; it holds no data of its own.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class DefendGoalKick : public TeamState<DefendGoalKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendGoalKick";

    void CustomExecute() override;
    void Enter() override;
};

}  // namespace States::Team
