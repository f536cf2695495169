/*
 * Runs a player back to his home position and leaves him in Idle there, unless he should go for
 * the ball on the way. Enter sets sprint speed and CustomExecute renews the target on each call,
 * so a home position that moves is followed.
 */
#include "player/states/ReturnToHomePosition.h"

#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"

namespace States::Player {

void ReturnToHomePosition::Enter() {
    SwitchOnArrive();
    SwitchOnSeparation();
    Ctrl().SetMaxSpeed(Owner().SprintSpeed());
}

void ReturnToHomePosition::CustomExecute() {
    Entities::Player& owner = Owner();
    if (!InPlay()) {
        owner.ChangeState<Idle>();
        return;
    }
    Ctrl().SetSteeringTarget(owner.HomePosition());
    Ctrl().SetLookTarget(owner.HomePosition());
    const Entities::Team& team = OwnTeam();
    // A receiver counts only while the team is in control; one still set after control is lost
    // does not stop the chase.
    const bool passOnItsWay = team.InControl() && team.ReceivingPlayer() != nullptr;
    if (!passOnItsWay && &owner == team.ClosestPlayerToBall() && !Match().KeeperHasBall() && !owner.IsGoalkeeper()) {
        owner.ChangeState<ChaseBall>();
        return;
    }
    if (owner.AtTarget()) owner.ChangeState<Idle>();
}

void ReturnToHomePosition::Exit() { StopSteering(); }

}  // namespace States::Player
