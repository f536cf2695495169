/*
 * Takes a player to the ball and then lets him dribble, pass or shoot. inControlOfBall splits the
 * state into running to the ball and carrying it; Enter picks the phase and CustomExecute moves
 * him from the first to the second. While he carries, PhysicsExecute holds the ball at his feet
 * and obeys a user's input, Execute saves presses between physics steps, and CustomExecute decides
 * for the computer. A kick is prepared in the player's BallKickData before the change to KickBall,
 * which plays it. Exit gives the ball back to the physics.
 */
#include "player/states/ControlBall.h"

#include <algorithm>
#include <cmath>

#include "host/Random.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"
#include "player/states/Idle.h"
#include "player/states/KickBall.h"
#include "player/states/PutBallBackIntoPlay.h"

namespace States::Player {

using Others::Enums::BallKickType;
using Others::Enums::Decision;

void ControlBall::Enter() {
    Entities::Player& owner = Owner();
    inControlOfBall = owner.BallWithinControlDistance();
    // Cleared so that a press kept from an earlier spell on the ball cannot set off a kick now.
    shootHeld = passHeld = false;
    // Claimed even while he is still running to the ball, because CustomExecute sends anyone who
    // is not the team's controlling player back to Idle.
    OwnTeam().SetInControl(&owner);
    // Idle lets the nearest player take a ball his team controls only while no receiver is named,
    // so a leftover one would hold him back.
    OwnTeam().SetReceivingPlayer(nullptr);
    const Others::Range wait = Tuning().canPassWaitTimeRange;
    canPassWaitTime = host::GameRandom().Range(wait.min, wait.max);
    SwitchOnSeek();
    if (inControlOfBall) {
        TheBall().SetOwner(&owner);
        PublishTouch(owner, false);
        // A kinematic body is not moved by forces, so the ball stays where
        // PlaceBallInFrontOfPlayer puts it at each step.
        TheBall().RigidbodyComponent().SetKinematic(true);
        // Accuracy serves as the chance here: at 0.7 a draw of 0.65 switches avoidance on and a
        // draw of 0.8 does not.
        if (host::GameRandom().Value() <= owner.accuracy) SwitchOnCollisionAvoidance();
        Ctrl().SetSteeringTarget(DribbleTarget());
    } else {
        Ctrl().SetSteeringTarget(BallPosition());
        Ctrl().SetLookTarget(BallPosition());
    }
    owner.DetermineMoveSpeed();
    // Fixed on entry and used by both of the computer's pass checks for as long as he has the
    // ball.
    canOnlyPassToPlayerInfrontOfMe = owner.DetermineIfIcanPassToPlayerInfronOfMe();
    ShowMarkers();
}

void ControlBall::PhysicsExecute() {
    // Runs down during the approach as well, so a long run to the ball can use up the wait before
    // he has it.
    if (canPassWaitTime > 0.0f) canPassWaitTime -= host::Time::kFixedStep;
    if (!inControlOfBall) return;
    Entities::Player& owner = Owner();
    // Facing along the run is the default; for a user the stick and standstill branches below
    // replace it.
    Ctrl().SetLookTarget(owner.Position() + Ctrl().Velocity());
    owner.PlaceBallInFrontOfPlayer();
    // The computer's carrier is done here; his shots, passes and dribble targets come from
    // CustomExecute.
    if (!UserControlled()) return;

    const Others::UserCommand& command = Command();
    const float v = command.stickY;
    const float h = command.stickX;
    const bool stick = v != 0.0f || h != 0.0f;
    const Vec3 stickDirection(-v, 0.0f, h);
    const auto& p = Tuning();
    Entities::Ball& ball = TheBall();

    // Tells Execute that a step has read the input in this frame.
    lastSteppedFrame = host::GameTime().frameCount;
    // The screen's buttons pulse at the frame's tick, after its physics steps: a step sees the
    // pulse of the frame before.
    const Others::UserCommand& before = OwnTeam().PreviousCommand();
    const bool shootPressed = command.shootDown || before.screenShoot || shootHeld;
    const bool passPressed = command.passDown || before.screenPass || passHeld;
    // Both are used up whichever is acted on. Shoot is tested first, so a pass kept alongside it
    // is dropped.
    shootHeld = passHeld = false;
    if (shootPressed) {
        owner.SetDecision(Decision::shoot);
        // The random draw and the search for a shot happen only when CanScore() fails. Just the
        // kick's type is written below; the rest stays as BallKickData holds it after these calls.
        if (owner.CanScore() || (host::GameRandom().Value() <= p.randomShotProbability && owner.FindRandomShot())) {
            owner.BallKickData().ballKickType = BallKickType::shortBall;
        } else {
            // A user's shot is taken even with no opening found: it goes at the goal's own
            // position.
            const Entities::Team& opponents = Opponents();
            Entities::KickData kick;
            kick.ballKickType = BallKickType::shortBall;
            kick.destination = Checked(opponents.Goal()).Position();
            kick.power = ball.FindPower(BallPosition(), kick.destination,
                                        static_cast<float>(p.ballArriveVelocity) * p.shotArriveVelocityMultiplier,
                                        owner.power * static_cast<float>(p.ballKickForce));
            for (Entities::Player* o : opponents.Players()) {
                if (o->IsGoalkeeper()) {
                    // KickBall sends a shot's receiver into InterceptBall, so naming the
                    // goalkeeper is what makes him go for the ball.
                    kick.receiver = o;
                    break;
                }
            }
            owner.SetBallKickData(kick);
        }
        owner.ChangeState<KickBall>();
    } else if (passPressed) {
        const Vec3 direction = stick ? stickDirection : owner.GetNode().Forward();
        if (!owner.CanPass(static_cast<float>(p.minPassDistance), direction, true)) {
            // With no team-mate to find, the ball is played one unit ahead to nobody, and the null
            // receiver means KickBall informs no one. Normalizing makes a half-tilted stick count
            // like a full one: (0.3, 0, 0.4) becomes (0.6, 0, 0.8).
            Entities::KickData& kick = owner.BallKickData();
            kick.ballKickType = BallKickType::shortBall;
            kick.destination = owner.Position() + (stick ? stickDirection.Normalized() : owner.GetNode().Forward());
            kick.power = ball.FindPower(BallPosition(), kick.destination, static_cast<float>(p.ballArriveVelocity),
                                        owner.power * static_cast<float>(p.ballKickForce));
            kick.receiver = nullptr;
        }
        owner.SetDecision(Decision::pass);
        owner.ChangeState<KickBall>();
    } else if (stick) {
        if (!Ctrl().CanSeek()) SwitchOnSeek();
        if (host::Node* arrow = owner.Arrow()) {
            // Starts from the player's rotation each time, not the arrow's, so the arrow keeps
            // close to his facing and leans slightly towards the stick. The stick is not zero in
            // this branch, so there is a direction to look along.
            arrow->SetRotation(host::Slerp(owner.GetNode().Rotation(), host::Quat::LookRotation(stickDirection),
                                           host::Time::kFixedStep));
        }
        Ctrl().SetSteeringTarget(owner.Position() + stickDirection * static_cast<float>(p.playerContainDistance));
        Ctrl().SetLookTarget(Ctrl().SteeringTarget());
        Ctrl().SetMaxSpeed(UserPace(v, h));
    } else if (Ctrl().CanSeek() || Ctrl().CanPursuit()) {
        Ctrl().SetSteeringTarget(owner.Position());
        Ctrl().SetLookTarget(owner.Position() + owner.GetNode().Forward());
        StopSteering();
    }
}

void ControlBall::Execute() {
    // Presses are kept only in a frame where no step got as far as reading them.
    if (!inControlOfBall || !UserControlled() || lastSteppedFrame == host::GameTime().frameCount) return;
    const Others::UserCommand& command = Command();
    // Adds to what is already kept, so over three frames without a step a press in the first still
    // counts after the third.
    shootHeld = shootHeld || command.shootDown || command.screenShoot;
    passHeld = passHeld || command.passDown || command.screenPass;
}

void ControlBall::CustomExecute() {
    Entities::Player& owner = Owner();
    Entities::Team& team = OwnTeam();
    Entities::Ball& ball = TheBall();
    if (Match().KeeperHasBall()) {
        owner.ChangeState<Idle>();
        return;
    }
    if (!InPlay()) {
        ball.RigidbodyComponent().SetKinematic(true);
        ball.RigidbodyComponent().SetVelocity(Ctrl().Velocity());
        owner.ChangeState<Idle>();
        return;
    }
    owner.FindSupportingPlayerForAttack();
    // Another player may have claimed the ball since the last tick; a team has one controlling
    // player, and the former one gives way.
    if (!team.InControl() || team.ControllingPlayer() != &owner) {
        owner.ChangeState<Idle>();
        return;
    }
    const auto& p = Tuning();
    if (inControlOfBall) {
        if (owner.IsGoalkeeper()) {
            owner.ChangeState<PutBallBackIntoPlay>();
            return;
        }
        // The user's choices were made in PhysicsExecute; everything below is the computer's
        // judgement.
        if (team.IsUserControlled()) return;
        // Comes before the wait is looked at, so a chance to shoot is taken at once while a pass
        // may have to wait.
        if (owner.CanScore() || (host::GameRandom().Value() <= p.randomShotProbability && owner.FindRandomShot())) {
            owner.SetDecision(Decision::shoot);
            owner.BallKickData().ballKickType = BallKickType::shortBall;
            owner.ChangeState<KickBall>();
            return;
        }
        if (canPassWaitTime > 0.0f) return;
        if (owner.IsThreatened()) {
            // Under pressure whatever pass CanPass finds is played; left alone, he passes only if
            // SeesBetterOption() approves.
            if (owner.CanPass(static_cast<float>(p.minPassDistance), owner.GetNode().Forward(),
                              canOnlyPassToPlayerInfrontOfMe)) {
                owner.SetDecision(Decision::pass);
                owner.ChangeState<KickBall>();
            } else {
                owner.DetermineMoveSpeed();
                // Later waits are shorter than the first may be: with a maximum of 3 the next look
                // comes within 0 to 1.
                canPassWaitTime = host::GameRandom().Range(0.0f, p.canPassWaitTimeRange.max / 3.0f);
            }
        } else if (SeesBetterOption()) {
            owner.SetDecision(Decision::pass);
            owner.ChangeState<KickBall>();
        } else {
            Ctrl().SetSteeringTarget(DribbleTarget());
            canPassWaitTime = host::GameRandom().Range(0.0f, p.canPassWaitTimeRange.max / 3.0f);
        }
        return;
    }
    if (&owner != team.ClosestPlayerToBall()) {
        owner.ChangeState<Idle>();
        return;
    }
    Ctrl().SetSteeringTarget(BallPosition());
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
    if (owner.BallWithinControlDistance()) {
        inControlOfBall = true;
        ball.SetOwner(&owner);
        PublishTouch(owner, false);
        ball.RigidbodyComponent().SetKinematic(true);
        if (host::GameRandom().Value() <= owner.accuracy) SwitchOnCollisionAvoidance();
        // Must replace the ball as target: from now on the ball is kept in front of him, and he
        // would be running after it for ever.
        Ctrl().SetSteeringTarget(DribbleTarget());
    }
}

namespace {

// The pitch is 68 m wide about x = 0: a carrier beyond this is out wide, and keeps this far in
// from the touchline as he runs down it.
constexpr float kWide = 68.0f / 6.0f;
constexpr float kTouchlineMargin = 4.0f;
// Nearer the goal line than this, a wide carrier turns in at the goal (or crosses).
constexpr float kByLineZone = 22.0f;
// A team-mate is a better option when the ball would be at least this much nearer the goal
// with him, and nobody stands within this (squared) distance of him.
constexpr float kBetterBy = 6.0f;
// Squared, so 16 means a radius of 4 m.
constexpr float kFreeOfMarkerSq = 16.0f;

}  // namespace

// Example with the goal at z = 50: a carrier at x = 20, z = 0 is wide and 50 m out, so he runs to
// x = 20, z = 32. From x = 33 the clamp brings him in to x = 30. At x = 5, or at z = 30, he heads
// straight for the goal.
host::Vec3 ControlBall::DribbleTarget() const {
    const Entities::Player& owner = Owner();
    const Vec3 goal = Checked(Opponents().Goal()).Position();
    const Vec3 own = owner.Position();
    if (std::fabs(own.x) < kWide || std::fabs(goal.z - own.z) < kByLineZone) return goal;
    const float x = std::clamp(own.x, -34.0f + kTouchlineMargin, 34.0f - kTouchlineMargin);
    const float towardsGoal = goal.z > own.z ? 1.0f : -1.0f;
    // 18 m from the goal line, 4 m inside the by-line zone: he crosses the 22 m mark before
    // reaching the target, and the next call turns him in at the goal.
    return {x, own.y, goal.z - towardsGoal * (kByLineZone - 4.0f)};
}

bool ControlBall::SeesBetterOption() {
    Entities::Player& owner = Owner();
    // CanPass leaves its find in BallKickData, so this copy is needed to undo a pass that is found
    // but then turned down.
    const Entities::KickData before = owner.BallKickData();
    if (!owner.CanPass(static_cast<float>(Tuning().minPassDistance), owner.GetNode().Forward(),
                       canOnlyPassToPlayerInfrontOfMe)) {
        return false;
    }
    const Entities::KickData& kick = owner.BallKickData();
    const Vec3 goal = Checked(Opponents().Goal()).Position();
    // With the ball 30 m from the goal, a destination at 23 m passes (29 < 30) and one at 24 m
    // does not (30 < 30 is false).
    const bool nearer = host::Distance(kick.destination, goal) + kBetterBy < host::Distance(BallPosition(), goal);
    // A kick without a receiver counts as not free, which also guards the call through the
    // pointer.
    const bool free = kick.receiver && !kick.receiver->IsOpponentWithinRadius(kFreeOfMarkerSq);
    if (nearer && free) return true;
    owner.SetBallKickData(before);
    return false;
}

void ControlBall::Exit() {
    // Undoes the hold taken with the ball; a kick could not send it off while it was kinematic.
    TheBall().RigidbodyComponent().SetKinematic(false);
    StopSteering();
    HideMarkers();
}

}  // namespace States::Player
