/*
 * Moves a goalkeeper to cut off a shot; KickBall puts the shot's receiver into this state. Enter
 * fixes one meeting point, and each AI tick then catches the ball, waits for it or gives up the
 * point and chases.
 */
#include "player/states/InterceptBall.h"

#include "common/Utilities.h"
#include "host/physics/RigidBody.h"
#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"
#include "player/states/PutBallBackIntoPlay.h"

namespace States::Player {

void InterceptBall::Enter() {
    Entities::Player& owner = Owner();
    StopSteering();
    // Reads the kick that KickBall copied to this player before changing his state. The point is
    // not worked out again afterwards.
    Ctrl().SetSteeringTarget(
        Others::Utilities::OrthPoint(BallPosition(), owner.BallKickData().destination, owner.Position()));
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    owner.DetermineMoveSpeed();
    SwitchOnArrive();
}

void InterceptBall::CustomExecute() {
    Entities::Player& owner = Owner();
    if (OwnTeam().InControl() || !InPlay()) {
        owner.ChangeState<Idle>();
        return;
    }
    const bool inFront = owner.PositionInFrontOfPlayer(BallPosition());
    if (owner.BallWithinKeeperRange() && inFront) {
        Match().SetKeeperHasBall(true);
        Match().Publish(Entities::Event::Save{&owner, true});
        TheBall().SetLastTouch(&owner);
        TheBall().RigidbodyComponent().SetKinematic(true);
        TheBall().Trap();
        owner.ChangeState<PutBallBackIntoPlay>();
    } else if (inFront) {
        // He has reached the point with the ball still in front of him but out of reach, so he
        // stops and waits for it.
        if (owner.AtTarget()) {
            Ctrl().SetLookTarget(BallPosition());
            Stand();
            StopSteering();
        }
    } else {
        // The ball is no longer in front of him, so holding the point is of no more use.
        owner.ChangeState<ChaseBall>();
    }
}

}  // namespace States::Player
