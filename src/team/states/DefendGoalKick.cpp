/*
 * Draws the side up against an opposing goal kick, with its lines measured from the opponents'
 * goal, and changes to Defend once play resumes. The lines come first, because the homes follow
 * them and the players are then moved home.
 */
#include "team/states/DefendGoalKick.h"

#include "player/states/Idle.h"
#include "team/states/Defend.h"

namespace States::Team {

void DefendGoalKick::Enter() {
    Entities::Team& team = Owner();
    OrderEveryPlayer<States::Player::Idle>();
    Entities::Formation& f = Lines();
    const Entities::Goal& theirs = Checked(Opponents().Goal());
    PlaceFixedLines(theirs.Position(), theirs.Forward(), f.attackersRoot, 30.0f, f.midfieldersRootRegionsRoot, 15.0f,
                    f.defendersRootRegionsRoot, 15.0f);
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    MoveEveryPlayerHome();
}

void DefendGoalKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Defend>();
}

}  // namespace States::Team
