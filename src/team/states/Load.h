/*
 * An empty state that adds just its type name to TeamState.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class Load : public TeamState<Load> {
public:
    static constexpr std::string_view kTypeName = "States.Team.Load";
};

}  // namespace States::Team
