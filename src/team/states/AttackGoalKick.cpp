/*
 * Sets up a team's own goal kick and waits for it to be taken. Enter arranges the lines, players,
 * ball and keeper, Execute counts down to the keeper's kick, and CustomExecute moves on to Attack
 * once the ball is in play.
 */
#include "team/states/AttackGoalKick.h"

#include "match/GoalKickCornerKickTrigger.h"
#include "player/states/Idle.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "team/states/Attack.h"

namespace States::Team {

void AttackGoalKick::Enter() {
    Entities::Team& team = Owner();
    hasSendMesssage = false;
    waitTime = 3.0f;
    OrderEveryPlayer<States::Player::Idle>();
    Entities::Formation& f = Lines();
    const Entities::Goal& goal = Checked(team.Goal());
    PlaceFixedLines(goal.Position(), goal.Forward(), f.defendersRootRegionsRoot, 30.0f, f.midfieldersRootRegionsRoot,
                    10.0f, f.attackersRoot, 15.0f);
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    // Homes must be set from the nodes first. The keeper is moved to his own spot only afterwards,
    // or this would pull him off it.
    MoveEveryPlayerHome();
    const auto& zone = Checked(team.TriggeredCornerKickGoalKickTrigger());
    TheBall().Trap();
    TheBall().SetPosition(Checked(zone.goalKickSpot).Position());
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper()) {
            team.SetControllingPlayer(p);
            p->SetPosition(Checked(zone.keeperSpot).Position());
            break;
        }
    }
}

void AttackGoalKick::Execute() { CountDownToTheKick<States::Player::PutBallBackIntoPlay>(hasSendMesssage, waitTime); }

void AttackGoalKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Attack>();
}

}  // namespace States::Team
