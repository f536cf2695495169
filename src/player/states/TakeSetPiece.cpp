#include "player/states/TakeSetPiece.h"

#include "host/Random.h"
#include "match/Goal.h"
#include "player/states/KickBall.h"

namespace States::Player {

namespace {

// How long the taker looks for a receiver near the corner before taking one farther away, so
// that the corner cannot wait for ever.
constexpr float kPatience = 2.0f;
// How long a person may take over aiming a free kick.
constexpr float kUserPatience = 6.0f;

}  // namespace

bool TakeSetPiece::ShootsFreeKick() {
    Entities::Stadium& match = Match();
    if (match.MatchStatus() != Others::Enums::MatchStatus::freeKick || match.TheReferee().PendingAward().indirect)
        return false;
    Entities::Player& owner = Owner();
    const Entities::Goal& goal = Checked(Opponents().Goal());
    const Vec3 toGoal = (goal.Position() - BallPosition()).Flat();
    const float distance = toGoal.Magnitude();
    if (distance > Tuning().referee.freeKickShootDistance) return false;
    // Open enough: within 50 degrees of straight on, the nearer the more so.
    const float straightOn = host::Dot(toGoal.Normalized(), goal.Forward().Flat().Normalized() * -1.0f);
    if (straightOn < 0.64f) return false;
    // Its accuracy tells a taker whether he can find a corner from here.
    return owner.FindRandomShot() && host::GameRandom().Value() <= 0.5f + 0.5f * owner.accuracy;
}

void TakeSetPiece::Enter() {
    aiming = false;
    aimTime = 0.0f;
    canPass = false;
    steering = false;
    receiver = nullptr;
    searchTime = 0.0f;
    OwnTeam().SetInControl(&Owner());
}

bool TakeSetPiece::AimsFreeKick() {
    Entities::Player& owner = Owner();
    const Entities::Goal& goal = Checked(Opponents().Goal());
    const Others::UserCommand& command = Command();
    const Others::UserCommand& before = OwnTeam().PreviousCommand();
    // The stick as it steers players; at rest, straight at goal.
    Vec3 aim(-command.stickY, 0.0f, command.stickX);
    if (aim.SqrMagnitude() < 0.04f) aim = (goal.Position() - BallPosition()).Flat();
    aim = aim.Normalized();
    if (host::Node* arrow = owner.Arrow()) arrow->SetRotation(host::Quat::LookRotation(aim));
    if (command.shootDown || before.screenShoot) {
        const auto& p = Tuning();
        const float reach = host::Distance(BallPosition(), goal.Position());
        Entities::KickData kick;
        kick.ballKickType = Others::Enums::BallKickType::shortBall;
        kick.destination = (BallPosition() + aim * reach).Flat();
        kick.power = TheBall().FindPower(BallPosition(), kick.destination,
                                         static_cast<float>(p.ballArriveVelocity) * p.shotArriveVelocityMultiplier,
                                         owner.power * static_cast<float>(p.ballKickForce));
        owner.SetBallKickData(kick);
        owner.SetDecision(Others::Enums::Decision::shoot);
        return true;
    }
    if (command.passDown || before.screenPass) {
        // The team-mate nearest the line aimed along.
        Entities::Player* best = nullptr;
        float bestLine = -2.0f;
        for (Entities::Player* m : OwnTeam().Players()) {
            if (m == &owner || m->IsGoalkeeper()) continue;
            const float line = host::Dot((m->Position() - BallPosition()).Flat().Normalized(), aim);
            if (line > bestLine) best = m, bestLine = line;
        }
        if (!best) return false;
        receiver = best;
        PrepareChosenPass(*best);
        return true;
    }
    return false;
}

void TakeSetPiece::Execute() {
    Entities::Player& owner = Owner();
    if (!canPass && Match().MatchStatus() == Others::Enums::MatchStatus::freeKick && UserControlled() &&
        aimTime < kUserPatience) {
        // A person takes his own free kick: he aims, then passes or shoots; one who leaves it has
        // it taken for him.
        if (!aiming) ShowMarkers();
        aiming = true;
        aimTime += host::GameTime().DeltaTime();
        if (!AimsFreeKick()) return;
        canPass = true;
    }
    if (!canPass && ShootsFreeKick()) {
        // Straight at goal: the kick is the taker's shot.
        canPass = true;
        owner.SetDecision(Others::Enums::Decision::shoot);
        owner.BallKickData().ballKickType = Others::Enums::BallKickType::shortBall;
    }
    if (!canPass) {
        receiver = owner.FindPlayerWhoCanScore();
        if (!receiver) receiver = owner.FindRandomPlayer(5.0f, 20.0f);
        if (!receiver) {
            searchTime += host::GameTime().DeltaTime();
            if (searchTime >= kPatience) receiver = owner.FindRandomPlayer(5.0f, 45.0f);
        }
        if (!receiver) return;
        canPass = true;
        PrepareChosenPass(*receiver);
    }
    if (!steering) {
        steering = true;
        Ctrl().SetMaxSpeed(Tuning().playerMoveNormalSpeed);
        Ctrl().SetSteeringTarget(BallPosition());
        Ctrl().SetLookTarget(BallPosition());
        SwitchOnArrive();
    } else if (owner.BallWithinControlDistance()) {
        owner.ChangeState<KickBall>();
    }
}

void TakeSetPiece::Exit() {
    if (aiming) HideMarkers();
    aiming = false;
}

}  // namespace States::Player
