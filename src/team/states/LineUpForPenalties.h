#pragma once

#include "team/states/TeamState.h"

namespace States::Team {

// A shoot-out: the team waits in the centre circle, each player on his own spot, while the
// stadium calls its kickers and its keeper to the goal one at a time.
class LineUpForPenalties : public TeamState<LineUpForPenalties> {
public:
    static constexpr std::string_view kTypeName = "States.Team.LineUpForPenalties";

    void Enter() override;
};

// Where player `index` of the team waits: a line across the centre circle, the home side on one
// side of the halfway line and the away side on the other.
host::Vec3 PenaltyWaitingSpot(const Entities::Team& team, std::size_t index);
// Sends a player back to his waiting spot, standing.
void ReturnToWaitingSpot(Entities::Player& player);

}  // namespace States::Team
