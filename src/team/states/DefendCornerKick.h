/*
 * State of the side facing a corner; it keeps no countdown, since the attackers time the kick.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class DefendCornerKick : public TeamState<DefendCornerKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendCornerKick";

    void CustomExecute() override;
    void Enter() override;
};

}  // namespace States::Team
