#pragma once

#include <functional>
#include <vector>

#include "team/states/TeamState.h"

namespace States::Team {

// Shared with the defending side of a throw-in.
Entities::Player* NearestOutfieldPlayer(Entities::Team& team, host::Vec3 point,
                                        const std::function<bool(const Entities::Player&)>& allowed);
void FillThrowInSpots(Entities::Team& team, host::Vec3 origin, const std::vector<host::Vec3>& spots,
                      const Entities::Player* taker);
// Spots `distance` from the throw towards the own goal, the centre spot and the opponents' goal.
std::vector<host::Vec3> ThrowInSpots(const Entities::Team& team, host::Vec3 origin, float distance);

class AttackThrowIn : public TeamState<AttackThrowIn> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackThrowIn";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool hasSendMesssage = false;
    float waitTime = 3.0f;
    std::vector<host::Vec3> positions;
};

}  // namespace States::Team
