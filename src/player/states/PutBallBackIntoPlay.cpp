/*
 * Runs a keeper's restart from taking charge of the ball to handing over to KickBall. At a goal
 * kick he first finds a receiver, then walks to the ball and kicks once it is within reach.
 * Otherwise he carries the ball forward, waits, and only then looks for a receiver. Both ways
 * share canPutBallBackIntoPlay, which means "pass chosen" in the first and "walk finished" in the
 * second.
 */
#include "player/states/PutBallBackIntoPlay.h"

#include "host/physics/RigidBody.h"
#include "match/Goal.h"
#include "player/states/KickBall.h"

namespace States::Player {

using Others::Enums::Decision;

namespace {

// How long the keeper looks for the receivers the rules name before taking any outfield
// team-mate, so that a restart cannot wait for ever.
constexpr float kPatience = 2.0f;

}  // namespace

void PutBallBackIntoPlay::Enter() {
    // While this flag is up, ReceiveBall::CustomExecute sends a waiting receiver home; Exit takes
    // it down again.
    Match().SetKeeperHasBall(true);
    steering = false;
    waitTime = 1.0f;
    searchTime = 0.0f;
    canPutBallBackIntoPlay = false;
    OwnTeam().SetInControl(&Owner());
    StopSteering();
    Stand();
    ShowMarkers();
}

Entities::Player* PutBallBackIntoPlay::FallbackReceiver(float frameSeconds) {
    // Only failed searches get here, so the clock counts ticks without a receiver, not time in the
    // state. At 0.02 s a tick, the wider search opens after about 100 of them. It can still find
    // nobody, so callers test for null.
    searchTime += frameSeconds;
    return searchTime >= kPatience ? Owner().FindRandomPlayer(static_cast<float>(Tuning().minPassDistance), 200.0f)
                                   : nullptr;
}

void PutBallBackIntoPlay::Execute() {
    Entities::Player& owner = Owner();
    const auto& p = Tuning();
    const float dt = host::GameTime().DeltaTime();
    const Vec3 forward = Checked(OwnTeam().Goal()).Forward();
    if (Match().MatchStatus() == MatchStatus::goalKick) {
        if (!canPutBallBackIntoPlay) {
            canPutBallBackIntoPlay = owner.CanPass(30.0f, forward, false);
            if (canPutBallBackIntoPlay) owner.SetDecision(Decision::pass);
        }
        if (!canPutBallBackIntoPlay) {
            Entities::Player* r = owner.FindRandomPlayer(30.0f, 60.0f);
            if (!r) r = FallbackReceiver(dt);
            if (r) {
                canPutBallBackIntoPlay = true;
                PrepareChosenPass(*r);
            }
        }
        if (canPutBallBackIntoPlay) {
            // The first tick with a pass chosen only sets him walking; the distance to the ball is
            // tested from the next tick on, even if he already stands beside it.
            if (!steering) {
                steering = true;
                SwitchOnArrive();
                Ctrl().SetSteeringTarget(BallPosition());
                Ctrl().SetLookTarget(BallPosition());
                Ctrl().SetMaxSpeed(p.playerMoveNormalSpeed);
            } else if (owner.BallWithinControlDistance()) {
                owner.ChangeState<KickBall>();
            }
        }
    } else if (canPutBallBackIntoPlay) {
        // The wait has been running since Enter, not since he stopped: after a walk of 0.6 s,
        // about 0.4 s of the 1.0 s is left.
        if (waitTime <= 0.0f) {
            if (owner.CanPass(100.0f, forward, true)) {
                owner.SetDecision(Decision::pass);
                owner.ChangeState<KickBall>();
            } else {
                Entities::Player* r = owner.FindRandomPlayer(20.0f, 60.0f);
                if (!r) r = FallbackReceiver(dt);
                if (r) {
                    PrepareChosenPass(*r);
                    owner.ChangeState<KickBall>();
                }
            }
        }
    } else if (steering) {
        if (owner.AtTarget()) {
            canPutBallBackIntoPlay = true;
            Ctrl().SetLookTarget(Checked(Opponents().Goal()).Position());
            Stand();
            StopSteering();
        }
    } else {
        steering = true;
        Ctrl().SetMaxSpeed(p.playerMoveNormalSpeed);
        Ctrl().SetSteeringTarget(owner.Position() + forward * 3.0f);
        // Reads back the target set just above, so the two calls must keep this order.
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
        SwitchOnArrive();
    }
    if (waitTime > 0.0f) waitTime -= dt;
    if (Match().MatchStatus() != MatchStatus::goalKick && steering) owner.PlaceBallInFrontOfPlayer();
}

void PutBallBackIntoPlay::Exit() {
    TheBall().RigidbodyComponent().SetKinematic(false);
    Match().SetKeeperHasBall(false);
    HideMarkers();
}

}  // namespace States::Player
