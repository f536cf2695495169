/*
 * Takes a team-mate to the destination of a pass and decides what happens when the ball meets him.
 * Enter relies on kick data already stored on the player. From there a user's stick can replace
 * the run, and contact with the ball leads to ControlBall or ChaseBall. If the pass is no longer
 * his to receive, CustomExecute sends him home.
 */
#include "player/states/ReceiveBall.h"

#include "host/Contact.h"
#include "host/Random.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/ReturnToHomePosition.h"

namespace States::Player {

void ReceiveBall::Enter() {
    Entities::Player& owner = Owner();
    OwnTeam().SetInControl(&owner);
    OwnTeam().SetReceivingPlayer(&owner);
    MoveSpeedByDifficulty();
    SwitchOnArrive();
    Ctrl().SetSteeringTarget(owner.BallKickData().destination);
    Ctrl().SetLookTarget(owner.BallKickData().destination);
    ShowMarkers();
}

void ReceiveBall::Execute() {
    if (!UserControlled()) return;
    const Others::UserCommand& command = Command();
    const float v = command.stickY;
    const float h = command.stickX;
    if (v == 0.0f && h == 0.0f) return;
    Entities::Player& owner = Owner();
    Ctrl().SetCanArrive(false);
    if (!Ctrl().CanSeek()) SwitchOnSeek();
    // The target is set afresh from his own position, so it stays ahead of him while the stick is
    // held. Stick up (v = 1, h = 0) points along negative x.
    Ctrl().SetSteeringTarget(owner.Position() + Vec3(-v, 0.0f, h) * static_cast<float>(Tuning().playerContainDistance));
    Ctrl().SetLookTarget(BallPosition());
    Ctrl().SetMaxSpeed(UserPace(v, h));
}

void ReceiveBall::CustomExecute() {
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    if (team.InControl() && team.ControllingPlayer() == &owner && !Match().KeeperHasBall()) {
        if (owner.AtTarget()) {
            StopSteering();
            // His own spot becomes the target, so he waits there for the ball.
            Ctrl().SetSteeringTarget(owner.Position());
            Ctrl().SetLookTarget(BallPosition());
            Stand();
        }
        return;
    }
    owner.ChangeState<ReturnToHomePosition>();
}

void ReceiveBall::OnContactEnter(const host::Contact& contact) {
    if (contact.Tag() != "Ball") return;
    Entities::Stadium& match = Match();
    // Comes before the facing test, so a ball he fails to take also restarts play.
    RestartPlay(match);
    Entities::Player& owner = Owner();
    // Positive means the ball is in his front half. Facing (0, 0, 1), a ball offset by (1, 0, 1)
    // gives about 0.71 and is taken; (1, 0, -1) gives -0.71 and is chased, as is one exactly
    // beside him.
    if (host::Dot(owner.GetNode().Forward(), (BallPosition() - owner.Position()).Normalized()) > 0.0f) {
        TheBall().Trap();
        TheBall().GetNode().SetRotation(owner.GetNode().Rotation());
        owner.PlaceBallInFrontOfPlayer();
        owner.ChangeState<ControlBall>();
    } else {
        OwnTeam().SetInControl(&owner);
        owner.ChangeState<ChaseBall>();
    }
}

void ReceiveBall::Exit() {
    SwitchOffArrive();
    HideMarkers();
}

}  // namespace States::Player
