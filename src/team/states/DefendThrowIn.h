#pragma once

#include <vector>

#include "team/states/TeamState.h"

namespace States::Team {

class DefendThrowIn : public TeamState<DefendThrowIn> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendThrowIn";

    void CustomExecute() override;
    void Enter() override;

    std::vector<host::Vec3> positions;
};

}  // namespace States::Team
