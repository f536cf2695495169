/*
 * Moves a player to a support spot while his team has the ball, and gives up once control or the
 * supporting role is lost. PhysicsExecute runs the timer down in fixed steps and CustomExecute
 * looks up a fresh spot when it drops below zero.
 */
#include "player/states/SupportControllingPlayer.h"

#include "player/states/Idle.h"
#include "player/states/ReturnToHomePosition.h"

namespace States::Player {

void SupportControllingPlayer::Enter() {
    Entities::Player& owner = Owner();
    waitTime = 0.5f;
    OwnTeam().SetSupportingPlayer(&owner);
    SwitchOnArrive();
    SwitchOnSeparation();
    MoveSpeedByDifficulty();
    Ctrl().SetSteeringTarget(owner.FindSupportSpotForAttackingPlayer());
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
}

void SupportControllingPlayer::PhysicsExecute() { waitTime -= host::Time::kFixedStep; }

void SupportControllingPlayer::CustomExecute() {
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    if (!InPlay() || Match().KeeperHasBall()) {
        owner.ChangeState<Idle>();
    } else if (!team.InControl() || team.SupportingPlayer() != &owner) {
        // Also taken when the team loses the ball, the reverse of SupportChasingPlayer, which
        // leaves when its team gains it.
        owner.ChangeState<ReturnToHomePosition>();
    } else if (waitTime < 0.0f) {
        waitTime = 0.5f;
        Ctrl().SetCanArrive(true);
        Ctrl().SetSteeringTarget(owner.FindSupportSpotForAttackingPlayer());
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    } else if (owner.AtTarget()) {
        Ctrl().SetCanArrive(false);
        Ctrl().SetLookTarget(BallPosition());
        Stand();
    }
}

void SupportControllingPlayer::Exit() { StopSteering(); }

}  // namespace States::Player
