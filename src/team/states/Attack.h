/*
 * Open-play state of the side in control; Enter records the line positions that Exit puts back,
 * while min and max are rewritten for each line.
 */
#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

class Attack : public TeamState<Attack> {
public:
    static constexpr std::string_view kTypeName = "States.Team.Attack";

    void CustomExecute() override;
    void Enter() override;
    void Exit() override;

    float min = 0.0f;
    float max = 0.0f;
    host::Vec3 attackersRootStartPosition;
    host::Vec3 defendersRootStartPosition;
    host::Vec3 midfieldersRootStartPosition;
};

}  // namespace States::Team
