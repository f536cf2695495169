#include "player/states/TakePenalty.h"

#include <algorithm>

#include "host/Random.h"
#include "host/physics/RigidBody.h"

namespace States::Player {

namespace {

constexpr float kPenaltySpotDistance = 11.0f;
// The kicker's run-up: he waits this far behind the ball and this far to the side of his
// kicking foot, runs at it at this pace and strikes it from just behind it.
constexpr float kRunUpBack = 3.2f;
constexpr float kRunUpSide = 1.4f;
constexpr float kRunUpSpeed = 4.2f;
constexpr float kStrikeBehind = 0.6f;
// He swings his leg over the last this many metres of the run.
constexpr float kSwingDistance = 1.1f;
// The computer's kicker waits this long, and up to a second more, once both stand ready.
constexpr float kComputerWait = 2.0f;
// A user's aim reaches this share of the half width: a full push is just inside the post.
constexpr float kUserReach = 0.9f;
// A kicker of accuracy a misses his aim across the goal by up to (1 - a) times this, in metres.
constexpr float kPlacementError = 4.0f;
// How long a person may leave a penalty in play before it is taken for him.
constexpr float kUserPatience = 6.0f;

bool ShootPressed(const Entities::Team& team) { return team.Command().shootDown || team.Command().screenShoot; }

}  // namespace

host::Vec3 PenaltySpot(const Entities::Goal& goal) {
    return (goal.Position() + goal.Forward().Flat().Normalized() * kPenaltySpotDistance).Flat();
}

host::Vec3 AcrossGoal(const Entities::Goal& goal) {
    return host::Cross(goal.Forward().Flat(), host::Vec3::Up()).Normalized();
}

float StickAcrossGoal(const Entities::Team& team, const Entities::Goal& goal) {
    const float v = team.Command().stickY;
    const float h = team.Command().stickX;
    return std::clamp(host::Dot(host::Vec3(-v, 0.0f, h), AcrossGoal(goal)), -1.0f, 1.0f);
}

void TakePenalty::Enter() {
    Entities::Player& owner = Owner();
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    hasKicked = false;
    running = false;
    userAims = false;
    userWait = 0.0f;
    waitTime = host::GameRandom().Range(kComputerWait, kComputerWait + 1.0f);
    StopSteering();
    Stand();
    const Vec3 spot = PenaltySpot(goal);
    // A right-footed kicker comes at the ball from its left, as he faces the goal.
    const float side = owner.foot == Others::Enums::PreferredFoot::left ? -1.0f : 1.0f;
    const Vec3 back = goal.Forward().Flat().Normalized();
    const Vec3 start = spot + back * kRunUpBack + AcrossGoal(goal) * (side * kRunUpSide);
    owner.SetPosition(start);
    owner.GetNode().SetRotation(host::Quat::LookRotation((spot - start).Flat()));
    Ctrl().SetSteeringTarget(owner.Position());
    Ctrl().SetLookTarget(spot);
    ShowMarkers();
}

host::Vec3 TakePenalty::StrikePoint() const {
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    const Vec3 spot = PenaltySpot(goal);
    const Vec3 fromStart = (spot - Owner().Position()).Flat();
    const Vec3 run = fromStart.SqrMagnitude() > 1e-6f ? fromStart.Normalized() : -goal.Forward().Flat().Normalized();
    return spot - run * kStrikeBehind;
}

bool TakePenalty::Striding() const {
    return running && !hasKicked && host::Distance(Owner().Position().Flat(), StrikePoint()) <= kSwingDistance;
}

void TakePenalty::StartRun(bool byUser) {
    running = true;
    userAims = byUser;
    Ctrl().SetLookTarget(TheBall().Position());
}

void TakePenalty::Execute() {
    if (hasKicked) return;
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    const float dt = host::GameTime().frameDuration;
    const float aim = StickAcrossGoal(OwnTeam(), goal) * kUserReach;
    if (UserControlled() && (!running || userAims)) {
        if (host::Node* arrow = Owner().Arrow()) {
            const Vec3 target = goal.Position() + AcrossGoal(goal) * (aim * goal.Width() * 0.5f);
            arrow->SetRotation(host::Quat::LookRotation((target - Owner().Position()).Flat()));
        }
    }
    if (!running) {
        if (UserControlled()) {
            if (ShootPressed(OwnTeam())) {
                StartRun(true);
            } else if (Match().MatchStatus() == Others::Enums::MatchStatus::penaltyKick) {
                // A penalty in play left untaken is taken for him after a while (the shoot-out waits).
                userWait += dt;
                if (userWait >= kUserPatience) StartRun(false);
            }
        } else {
            waitTime -= dt;
            if (waitTime <= 0.0f) StartRun(false);
        }
        if (!running) return;
    }
    // The run: straight at the point behind the ball, at a steady pace, striking it on arrival.
    Entities::Player& owner = Owner();
    const Vec3 toStrike = StrikePoint() - owner.Position().Flat();
    const float step = kRunUpSpeed * dt;
    if (toStrike.Magnitude() > step) {
        Ctrl().SetVelocity(toStrike.Normalized() * kRunUpSpeed);
        return;
    }
    Stand();
    Kick(goal, userAims ? aim : ComputerAim());
}

float TakePenalty::ComputerAim() const {
    const float skill = Tuning().penaltySkills.For(Match().DifficultyFor(&OwnTeam()));
    host::Random& random = host::GameRandom();
    const float side = random.Value();
    // Mostly to a corner; a skilled kicker goes nearer the post, and risks the post.
    if (side < 0.4f) return -(0.55f + 0.4f * skill);
    if (side < 0.8f) return 0.55f + 0.4f * skill;
    return random.Range(-0.15f, 0.15f);
}

void TakePenalty::Kick(const Entities::Goal& goal, float aim) {
    Entities::Player& owner = Owner();
    Entities::Ball& ball = TheBall();
    const auto& p = Tuning();
    hasKicked = true;
    const float error = host::GameRandom().Range(-1.0f, 1.0f) * (1.0f - owner.accuracy) * kPlacementError;
    // Aimed at the back of the net, so that the ball still has its pace on the line.
    const Vec3 destination =
        (goal.Position() + AcrossGoal(goal) * (aim * goal.Width() * 0.5f + error) - goal.Forward().Flat().Normalized())
            .Flat();
    Entities::KickData kick;
    kick.ballKickType = Others::Enums::BallKickType::shortBall;
    kick.destination = destination;
    kick.power = ball.FindPower(ball.Position(), destination,
                                static_cast<float>(p.ballArriveVelocity) * p.shotArriveVelocityMultiplier,
                                owner.power * static_cast<float>(p.ballKickForce));
    owner.SetBallKickData(kick);
    ball.RigidbodyComponent().SetKinematic(false);
    ball.SetLastTouch(&owner);
    ball.Kick(kick);
    PublishKick(owner, kick, /*shot=*/true);
    // A penalty in play is a shot on the side's count, as every other shot; the shoot-out's are not.
    if (Match().TimeInPlay() != Others::Enums::TimeInPlay::penaltiesTime) OwnTeam().SetShots(OwnTeam().Shots() + 1);
}

void TakePenalty::Exit() { HideMarkers(); }

}  // namespace States::Player
