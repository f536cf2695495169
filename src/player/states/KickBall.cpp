#include "player/states/KickBall.h"

#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/ReceiveBall.h"

namespace States::Player {

using Others::Enums::Decision;

bool KickBall::TryKickOff() {
    Entities::Player& owner = Owner();
    const float minPass = static_cast<float>(Tuning().minPassDistance);
    // The pass to a team-mate ahead; after a while without one, a pass in any direction, and
    // then to any outfield team-mate, so that the kick-off cannot wait for ever.
    ++kickOffAttempts;
    bool found = owner.CanPass(minPass, owner.GetNode().Forward(), true);
    if (!found && kickOffAttempts > kPatientAttempts) found = owner.CanPass(minPass, owner.GetNode().Forward(), false);
    if (!found && kickOffAttempts > 2 * kPatientAttempts) {
        if (Entities::Player* mate = owner.FindRandomPlayer(0.0f, 200.0f)) {
            PrepareChosenPass(*mate);
            found = true;
        }
    }
    if (!found) return false;
    canPass = true;
    TheBall().SetOwner(&owner);
    InformReceiver();
    TheBall().Kick(owner.BallKickData());
    PublishKick(owner, owner.BallKickData(), /*shot=*/false);
    Match().PutBallInPlay();
    owner.ChangeState<Idle>();
    return true;
}

void KickBall::Enter() {
    canPass = false;
    kickOffAttempts = 0;
    // The kick-off pass is played at once, without turning and without noise; when nobody ahead
    // can be reached it is tried again on the following AI ticks.
    if (Match().MatchStatus() == MatchStatus::waitForGameOn) {
        TryKickOff();
        return;
    }
    StopSteering();
    Stand();
    OwnTeam().SetInControl(&Owner());
    Ctrl().SetLookTarget(Owner().BallKickData().destination);
    ShowMarkers();
}

void KickBall::Execute() {
    if (!canPass && Match().MatchStatus() != MatchStatus::waitForGameOn && !Match().KeeperHasBall()) {
        Owner().PlaceBallInFrontOfPlayer();
    }
}

void KickBall::CustomExecute() {
    if (canPass) return;
    if (Match().MatchStatus() == MatchStatus::waitForGameOn) {
        TryKickOff();
        return;
    }
    Entities::Player& owner = Owner();
    // A goalkeeper gathered the ball while the kicker was turning: there is nothing to kick.
    if (Match().KeeperHasBall()) {
        owner.ChangeState<Idle>();
        return;
    }
    Entities::KickData& kick = owner.BallKickData();
    // At a free kick the ball is dead and the taker squares up to it where he means to play it: a
    // person's player, whom the computer's steering does not turn, would otherwise wait for ever.
    if (Match().MatchStatus() == MatchStatus::freeKick && !owner.PositionInFrontOfPlayer(kick.destination)) {
        const Vec3 way = (kick.destination - owner.Position()).Flat();
        if (way.SqrMagnitude() > 1e-4f) owner.GetNode().SetRotation(host::Quat::LookRotation(way));
    }
    if (!owner.PositionInFrontOfPlayer(kick.destination)) return;
    canPass = true;
    Entities::Ball& ball = TheBall();
    kick.destination = ball.AddNoiseToKick(BallPosition(), kick.destination, owner.accuracy);
    if (owner.Decision() == Decision::shoot) {
        OwnTeam().SetShots(OwnTeam().Shots() + 1);
        if (kick.receiver) {
            kick.receiver->SetBallKickData(kick);
            kick.receiver->ChangeState<InterceptBall>();
        }
    } else if (kick.receiver) {
        InformReceiver();
    }
    ball.SetLastTouch(&owner);
    ball.Kick(kick);
    PublishKick(owner, kick, owner.Decision() == Decision::shoot);
    // A restart is back in play once its kick is made.
    RestartPlay(Match());
    owner.ChangeState<Idle>();
}

void KickBall::Exit() { HideMarkers(); }

}  // namespace States::Player
