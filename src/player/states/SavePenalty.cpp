#include "player/states/SavePenalty.h"

#include <cmath>

#include "host/Contact.h"
#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "player/states/TakePenalty.h"

namespace States::Player {

namespace {

// The keeper stands just off his line.
constexpr float kOffTheLine = 0.3f;
// A ball moving faster than this has been struck.
constexpr float kStruckSpeed = 1.0f;
// A stick pushed less than this far along the line keeps the keeper in the middle.
constexpr float kStickDeadZone = 0.3f;
// A kick aimed within this share of the half width of the middle is a kick down the middle.
constexpr float kMiddle = 0.25f;
// How far out of the middle a dive takes him: his body short of the post.
constexpr float kDiveReach = 0.8f;
// He reaches a ball no higher than this.
constexpr float kReachHeight = 2.2f;

float Sign(float value, float middle) { return value > middle ? 1.0f : value < -middle ? -1.0f : 0.0f; }

}  // namespace

void SavePenalty::Enter() {
    Entities::Player& owner = Owner();
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    hasChosen = false;
    dive = 0.0f;
    StopSteering();
    Stand();
    owner.SetPosition((goal.Position() + goal.Forward().Flat().Normalized() * kOffTheLine).Flat());
    owner.GetNode().SetRotation(host::Quat::LookRotation(goal.Forward().Flat()));
    Ctrl().SetSteeringTarget(owner.Position());
    Ctrl().SetLookTarget(PenaltySpot(goal));
    ShowMarkers();
}

void SavePenalty::Execute() {
    if (Match().KeeperHasBall()) return;
    Entities::Player& owner = Owner();
    if (!hasChosen) {
        if (TheBall().RigidbodyComponent().Velocity().Flat().Magnitude() < kStruckSpeed) return;
        Choose();
    }
    if (dive != 0.0f) {
        const Vec3 target = DiveTarget();
        const Vec3 toTarget = target - owner.Position();
        const float step = static_cast<float>(Tuning().keeperDiveSpeed) * host::GameTime().frameDuration;
        owner.SetPosition(toTarget.Magnitude() <= step ? target : owner.Position() + toTarget.Normalized() * step);
        Ctrl().SetSteeringTarget(owner.Position());
    }
    const Entities::Ball& ball = TheBall();
    if (host::Distance(ball.Position(), owner.Position()) <= static_cast<float>(Tuning().ballKeeperRange) &&
        ball.Height() <= kReachHeight) {
        Save();
    }
}

host::Vec3 SavePenalty::DiveTarget() const {
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    const Vec3 line = (goal.Position() + goal.Forward().Flat().Normalized() * kOffTheLine).Flat();
    return line + AcrossGoal(goal) * (dive * kDiveReach * goal.Width() * 0.5f);
}

void SavePenalty::Choose() {
    hasChosen = true;
    const Entities::Goal& goal = Checked(Match().ShootOutGoal());
    if (UserControlled()) {
        dive = Sign(StickAcrossGoal(OwnTeam(), goal), kStickDeadZone);
        if (dive != 0.0f) Match().Publish(Entities::Event::Dive{&Owner(), DiveTarget()});
        return;
    }
    // Where the ball crosses the line, as a keeper who reads the kicker's body would know.
    const Entities::Ball& ball = TheBall();
    const Vec3 forward = goal.Forward().Flat().Normalized();
    const Vec3 velocity = ball.RigidbodyComponent().Velocity().Flat();
    const Vec3 offset = ball.Position() - goal.Position().Flat();
    const float towardsGoal = -host::Dot(velocity, forward);
    const float time = towardsGoal > 0.0f ? host::Dot(offset, forward) / towardsGoal : 0.0f;
    const Vec3 across = AcrossGoal(goal);
    const float crossing = (host::Dot(offset, across) + host::Dot(velocity, across) * time) / (goal.Width() * 0.5f);
    const float right = Sign(crossing, kMiddle);
    host::Random& random = host::GameRandom();
    if (random.Value() <= Tuning().penaltySkills.For(Match().DifficultyFor(&OwnTeam()))) {
        dive = right;
    } else {
        // Guessed, and wrong: one of the two other choices.
        const float others[3][2] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, 0.0f}};
        dive = others[static_cast<int>(right) + 1][random.Value() <= 0.5f ? 0 : 1];
    }
    if (dive != 0.0f) Match().Publish(Entities::Event::Dive{&Owner(), DiveTarget()});
}

void SavePenalty::OnContactEnter(const host::Contact& contact) {
    if (contact.Tag() == "Ball" && !Match().KeeperHasBall()) Save();
}

void SavePenalty::Save() {
    Entities::Ball& ball = TheBall();
    Match().SetKeeperHasBall(true);
    Match().Publish(Entities::Event::Save{&Owner(), true});
    ball.SetLastTouch(&Owner());
    ball.RigidbodyComponent().SetKinematic(true);
    ball.Trap();
}

void SavePenalty::Exit() {
    HideMarkers();
    StopSteering();
}

}  // namespace States::Player
