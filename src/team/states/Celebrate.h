/*
 * A state with entry work alone; it chooses no successor itself.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class Celebrate : public TeamState<Celebrate> {
public:
    static constexpr std::string_view kTypeName = "States.Team.Celebrate";

    void Enter() override;
};

}  // namespace States::Team
