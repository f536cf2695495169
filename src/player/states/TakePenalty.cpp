#include "player/states/TakePenalty.h"

#include <algorithm>

#include "host/Random.h"
#include "host/physics/RigidBody.h"

namespace States::Player {

namespace {

constexpr float kPenaltySpotDistance = 11.0f;
// The kicker's run-up: he stands this far behind the ball.
constexpr float kRunUp = 1.2f;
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
    userWait = 0.0f;
    waitTime = host::GameRandom().Range(1.0f, 2.0f);
    StopSteering();
    Stand();
    const Vec3 spot = PenaltySpot(goal);
    owner.SetPosition(spot + goal.Forward().Flat().Normalized() * kRunUp);
    owner.GetNode().SetRotation(host::Quat::LookRotation((goal.Position() - spot).Flat()));
    Ctrl().SetSteeringTarget(owner.Position());
    Ctrl().SetLookTarget(goal.Position());
    ShowMarkers();
}

void TakePenalty::Execute() {
    if (hasKicked) return;
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    if (UserControlled()) {
        const float aim = StickAcrossGoal(OwnTeam(), goal) * kUserReach;
        if (host::Node* arrow = Owner().Arrow()) {
            const Vec3 target = goal.Position() + AcrossGoal(goal) * (aim * goal.Width() * 0.5f);
            arrow->SetRotation(host::Quat::LookRotation((target - Owner().Position()).Flat()));
        }
        if (ShootPressed(OwnTeam())) {
            Kick(goal, aim);
            return;
        }
        // A penalty in play left untaken is taken for him after a while (the shoot-out waits).
        if (Match().MatchStatus() != Others::Enums::MatchStatus::penaltyKick) return;
        userWait += host::GameTime().frameDuration;
        if (userWait >= kUserPatience) Kick(goal, ComputerAim());
        return;
    }
    waitTime -= host::GameTime().frameDuration;
    if (waitTime <= 0.0f) Kick(goal, ComputerAim());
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
