/*
 * Keeps one player near a team-mate who is chasing a loose ball. The support spot is looked up in
 * Enter and again about every half second, timed by PhysicsExecute and acted on in CustomExecute,
 * whose first matching condition decides whether he leaves, moves or stands.
 */
#include "player/states/SupportChasingPlayer.h"

#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"
#include "player/states/ReturnToHomePosition.h"

namespace States::Player {

void SupportChasingPlayer::Enter() {
    Entities::Player& owner = Owner();
    waitTime = 0.5f;
    OwnTeam().SetSupportingPlayer(&owner);
    MoveSpeedByDifficulty();
    SwitchOnArrive();
    Ctrl().SetSteeringTarget(owner.FindSupportSpotForChasingPlayer());
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
}

void SupportChasingPlayer::PhysicsExecute() { waitTime -= host::Time::kFixedStep; }

void SupportChasingPlayer::CustomExecute() {
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    if (!InPlay() || Match().KeeperHasBall()) {
        owner.ChangeState<Idle>();
    } else if (team.InControl() || team.SupportingPlayer() != &owner) {
        owner.ChangeState<ReturnToHomePosition>();
    } else if (&owner == team.ClosestPlayerToBall()) {
        owner.ChangeState<ChaseBall>();
    } else if (waitTime < 0.0f) {
        waitTime = 0.5f;
        SwitchOnArrive();
        Ctrl().SetSteeringTarget(owner.FindSupportSpotForChasingPlayer());
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    } else if (owner.AtTarget()) {
        // Arriving stays off only while he stands; the next refresh turns it on again with the new
        // spot.
        SwitchOffArrive();
        Ctrl().SetLookTarget(BallPosition());
        Stand();
    }
}

void SupportChasingPlayer::Exit() { SwitchOffArrive(); }

}  // namespace States::Player
