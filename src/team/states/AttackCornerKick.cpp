/*
 * Sets up a corner for the attacking side: everyone goes to his corner spot, then the taker and
 * the ball are put at the zone's spots. Execute counts down to the kick and CustomExecute moves on
 * to Attack once play resumes.
 */
#include "team/states/AttackCornerKick.h"

#include "match/GoalKickCornerKickTrigger.h"
#include "player/states/Idle.h"
#include "player/states/TakeSetPiece.h"
#include "team/states/Attack.h"

namespace States::Team {

void AttackCornerKick::Enter() {
    Entities::Team& team = Owner();
    hasSendMesssage = false;
    waitTime = 1.0f;
    team.SetCornerKicks(team.CornerKicks() + 1);
    OrderEveryPlayer<States::Player::Idle>();
    for (Entities::Player* p : team.Players()) {
        const Vec3 spot = Checked(p->FormationPositions().attackCornerKick).Position();
        p->SetHomePosition(spot);
        p->SetPosition(spot);
    }
    const auto& zone = Checked(team.TriggeredCornerKickGoalKickTrigger());
    // Slot 6 takes the corner, so at least seven players are needed; with fewer, nobody is given
    // control here.
    if (team.Players().size() > 6) {
        Entities::Player* taker = team.Players()[6];
        team.SetControllingPlayer(taker);
        taker->SetPosition(Checked(zone.cornerKickTackerSpot).Position());
    }
    TheBall().Trap();
    TheBall().SetPosition(Checked(zone.cornerKickSpot).Position());
}

void AttackCornerKick::Execute() { CountDownToTheKick<States::Player::TakeSetPiece>(hasSendMesssage, waitTime); }

void AttackCornerKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Attack>();
}

}  // namespace States::Team
