/*
 * Fills three spots 20 from the throw, 5 farther out than the attackers' 15. No taker is left out,
 * hence the null, and Defend takes over once play resumes.
 */
#include "team/states/DefendThrowIn.h"

#include "player/states/Idle.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Defend.h"

namespace States::Team {

void DefendThrowIn::Enter() {
    Entities::Team& team = Owner();
    const Vec3 origin = TheBall().OldPosition();
    positions = ThrowInSpots(team, origin, 20.0f);
    FillThrowInSpots(team, origin, positions, nullptr);
    OrderEveryPlayer<States::Player::Idle>();
}

void DefendThrowIn::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Defend>();
}

}  // namespace States::Team
