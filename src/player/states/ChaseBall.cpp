/*
 * Sends a player after a ball his team does not have. A computer's player is set running in Enter
 * and aimed at the moving ball in CustomExecute; a user's player is steered in Execute from the
 * stick and buttons, and runs on in his old line until the first input. CustomExecute also decides
 * when the chase ends, by a change to another state, for outfield players and goalkeepers
 * separately. Exit stops the steering, so the next state has to switch on what it needs.
 */
#include "player/states/ChaseBall.h"

#include <algorithm>

#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "player/states/ControlBall.h"
#include "player/states/Idle.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/Tackle.h"
#include "player/states/TendGoal.h"

namespace States::Player {

bool ChaseBall::TackleCalledFor() const {
    const bool pressed = Command().shootDown || Command().screenShoot;
    if (!pressed || !InPlay() || Match().KeeperHasBall()) return false;
    const Entities::Player* carrier = Opponents().ControllingPlayer();
    // The null test must come first: with the ball loose no opponent controls it, and a press is
    // then no call for a tackle.
    return carrier && host::Distance(Owner().Position(), carrier->Position()) <= Tuning().ballTackleDistance;
}

void ChaseBall::Enter() {
    if (UserControlled()) {
        ShowMarkers();
        steered = false;
        RunOn();
        return;
    }
    Ctrl().SetSteeringTarget(BallPosition());
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    // Easy always seeks and hard always pursues. Normal draws anew on each entry, seeking at 0.5
    // or below, so the same player may chase differently next time.
    switch (Match().DifficultyFor(&OwnTeam())) {
        case Difficulty::easy:
            SwitchOnSeek();
            break;
        case Difficulty::normal:
            if (host::GameRandom().Value() <= 0.5f)
                SwitchOnSeek();
            else
                SwitchOnPursuit();
            break;
        case Difficulty::hard:
            SwitchOnPursuit();
            break;
    }
    Owner().DetermineMoveSpeed();
}

void ChaseBall::Execute() {
    if (!UserControlled()) return;
    const Others::UserCommand& command = Command();
    const float v = command.stickY;
    const float h = command.stickX;
    // Tested before any steering, because the change of state ends this one's say over the player;
    // hence the return.
    if (TackleCalledFor()) {
        Owner().ChangeState<States::Player::Tackle>();
        return;
    }
    // Stays set until the next Enter. Letting go of the stick later therefore stops the player in
    // the last branch below instead of bringing RunOn back.
    if (command.pass || v != 0.0f || h != 0.0f) steered = true;
    if (!steered) {
        RunOn();
    } else if (command.pass) {
        // Pass outranks the stick: while it is held he sprints at the ball whatever the stick
        // says.
        if (!Ctrl().CanPursuit()) SwitchOnPursuit();
        Ctrl().SetSteeringTarget(BallPosition());
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
        Ctrl().SetMaxSpeed(Owner().SprintSpeed());
    } else if (v != 0.0f || h != 0.0f) {
        if (!Ctrl().CanSeek()) SwitchOnSeek();
        // Stick up is minus x and stick right is plus z: v = 1, h = 0 gives (-1, 0, 0) times the
        // distance. The target is set from his present position each frame, so it moves ahead with
        // him.
        Ctrl().SetSteeringTarget(Owner().Position() +
                                 Vec3(-v, 0.0f, h) * static_cast<float>(Tuning().playerContainDistance));
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
        Ctrl().SetMaxSpeed(UserPace(v, h));
    } else if (Ctrl().CanSeek() || Ctrl().CanPursuit()) {
        Ctrl().SetSteeringTarget(Owner().Position());
        // A point at his own position would give no direction to face; one step ahead along his
        // facing leaves him turned as he is.
        Ctrl().SetLookTarget(Owner().Position() + Owner().GetNode().Forward());
        StopSteering();
    }
}

// Rebuilds a seek from the present velocity on each call. A velocity of (3, 0, 4) has speed 5, so
// the target lies along (0.6, 0, 0.8) and the cap becomes 5.
void ChaseBall::RunOn() {
    const Vec3 velocity = Ctrl().Velocity().Flat();
    const float speed = velocity.Magnitude();
    // Slower than a walk, he has stopped.
    constexpr float kWalk = 1.0f;
    // Returning here also keeps a zero speed out of the division below.
    if (speed < kWalk) {
        StopSteering();
        Ctrl().SetSteeringTarget(Owner().Position());
        Ctrl().SetLookTarget(Owner().Position() + Owner().GetNode().Forward());
        return;
    }
    // Only the seek on his own line, at his own pace: whatever else steered him is off.
    Ctrl().SetCanArrive(false);
    Ctrl().SetCanPursuit(false);
    if (!Ctrl().CanSeek()) SwitchOnSeek();
    Ctrl().SetSteeringTarget(Owner().Position() +
                             velocity / speed * static_cast<float>(Tuning().playerContainDistance));
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    // The cap follows his actual speed, so a knock that slows him lowers it for the coming frames
    // too, until he counts as stopped.
    Ctrl().SetMaxSpeed(speed);
}

void ChaseBall::CustomExecute() {
    Entities::Stadium& match = Match();
    if (!InPlay() || match.KeeperHasBall()) {
        Owner().ChangeState<Idle>();
        return;
    }
    Entities::Player& owner = Owner();
    Entities::Team& team = OwnTeam();
    Entities::Team& opponents = Opponents();
    owner.FindSupportingPlayerForChasingPlayer();
    // Relies on InControl() being true only while there is a controlling player, since the pointer
    // is used unchecked.
    Ctrl().SetTargetVelocity(opponents.InControl()
                                 ? opponents.ControllingPlayer()->SteeringBehavioursController().Velocity()
                                 : TheBall().RigidbodyComponent().Velocity());
    Ctrl().SetSteeringTarget(BallPosition());

    if (!owner.IsGoalkeeper()) {
        // Asks about the team, not the player: on a user's team the look target is left to
        // Execute.
        if (!team.IsUserControlled()) Ctrl().SetLookTarget(Ctrl().SteeringTarget());
        HoldBackIfBooked();
        // The nearest team-mate takes over: Idle sends him into ChaseBall when its own check finds
        // him closest.
        if (&owner != team.ClosestPlayerToBall()) {
            owner.ChangeState<Idle>();
        } else if (team.InControl()) {
            owner.ChangeState<ControlBall>();
        } else if (owner.PositionInFrontOfPlayer(BallPosition()) && owner.BallWithinTackleDistance()) {
            // With no opponent on the ball it is loose and can simply be taken; otherwise it has
            // to be won by a tackle.
            if (opponents.ControllingPlayer() == nullptr)
                owner.ChangeState<ControlBall>();
            else
                owner.ChangeState<States::Player::Tackle>();
        }
        return;
    }

    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    // With every outfield player down there is nobody to compare with: the keeper counts as nearest.
    const Entities::Player* closest = team.ClosestPlayerToBall();
    // Squared distances order the same way as plain ones. A keeper who is himself the closest
    // compares equal, so he does not count as farther and keeps coming.
    const bool fartherThanClosest = closest && host::SqrDistance(owner.Position(), BallPosition()) >
                                                   host::SqrDistance(closest->Position(), BallPosition());
    // Being farther is not enough to turn back: until his team has the ball the keeper stays on
    // the chase.
    if (fartherThanClosest && team.InControl()) {
        owner.ChangeState<TendGoal>();
    } else if (owner.PositionInFrontOfPlayer(BallPosition()) && owner.BallWithinKeeperRange()) {
        // Outfield players read this flag in their own states: a chaser or carrier who sees it
        // goes to Idle, and Idle then lets nobody go for the ball.
        match.SetKeeperHasBall(true);
        match.Publish(Entities::Event::Catch{&owner});
        TheBall().SetLastTouch(&owner);
        TheBall().RigidbodyComponent().SetKinematic(true);
        TheBall().Trap();
        owner.ChangeState<PutBallBackIntoPlay>();
    }
}

void ChaseBall::HoldBackIfBooked() {
    // A computer player on a yellow card closes the man on the ball down at a run, not a sprint:
    // a second charge into him would send him off.
    Entities::Player& owner = Owner();
    const Entities::Stadium& match = Match();
    if (UserControlled() || !match.TheReferee().RulesOn() || match.TheReferee().YellowCards(owner) == 0) return;
    const Entities::Player* carrier = Opponents().ControllingPlayer();
    constexpr float kCloseDown = 4.0f;
    if (!carrier || host::Distance(owner.Position(), carrier->Position()) > kCloseDown) return;
    // Only ever lowers the cap. With a run speed of 6, a cap of 9 becomes 6 and a cap of 4 stays
    // 4.
    Ctrl().SetMaxSpeed(std::min(Ctrl().MaxSpeed(), static_cast<float>(Tuning().playerMoveNormalSpeed)));
}

void ChaseBall::Exit() {
    HideMarkers();
    StopSteering();
}

}  // namespace States::Player
