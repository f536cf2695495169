/*
 * Declares a team state that overrides entry alone and adds no data.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class Weep : public TeamState<Weep> {
public:
    static constexpr std::string_view kTypeName = "States.Team.Weep";

    void Enter() override;
};

}  // namespace States::Team
