/*
 * Declares the attacking state, whose fields carry the formation's line positions from Enter to
 * Exit and the band limits from tick to tick.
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
    // The forwards' line on the opponents' offside line.
    void PlayOnTheShoulder(host::Node* line, Vec3 forward) const;

    // Ends of the last band worked out, passed by reference into every open-play placement.
    float min = 0.0f;
    float max = 0.0f;
    host::Vec3 attackersRootStartPosition;
    host::Vec3 defendersRootStartPosition;
    host::Vec3 midfieldersRootStartPosition;
};

}  // namespace States::Team
