#pragma once

#include <array>

#include "team/states/TeamState.h"

namespace States::Team {

// The three receiving spots of a throw-in.
using ThrowInPositions = std::array<host::Vec3, 3>;

// Shared with the defending side of a throw-in.
// The outfield player nearest `point` (ties to the lower slot), other than `except`, who stands on
// none of the first `upTo` + 1 spots.
Entities::Player* NearestFreeOutfieldPlayer(Entities::Team& team, host::Vec3 point, const Entities::Player* except,
                                            const ThrowInPositions* spots, std::size_t upTo);
void FillThrowInSpots(Entities::Team& team, host::Vec3 origin, const ThrowInPositions& spots,
                      const Entities::Player* taker);
// Spots `distance` from the throw towards the own goal, the centre spot and the opponents' goal.
ThrowInPositions ThrowInSpots(const Entities::Team& team, host::Vec3 origin, float distance);

class AttackThrowIn : public TeamState<AttackThrowIn> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackThrowIn";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool hasSendMesssage = false;
    float waitTime = 3.0f;
    ThrowInPositions positions;
};

}  // namespace States::Team
