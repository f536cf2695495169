/*
 * State of the side facing a throw-in; it borrows the spot type and helpers from the attacking
 * state's header.
 */
#pragma once

#include "team/states/AttackThrowIn.h"

namespace States::Team {

class DefendThrowIn : public TeamState<DefendThrowIn> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendThrowIn";

    void CustomExecute() override;
    void Enter() override;

    ThrowInPositions positions;
};

}  // namespace States::Team
