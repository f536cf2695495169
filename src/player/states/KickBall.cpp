#include "player/states/KickBall.h"

#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/ReceiveBall.h"
#include "presentation/SoundManager.h"

namespace States::Player {

using Others::Enums::Decision;

namespace {

void PlayKickSound() {
    if (auto* sound = Managers::SoundManager::Instance()) sound->PlayBallKickAC();
}

}  // namespace

bool KickBall::TryKickOff() {
    Entities::Player& owner = Owner();
    if (!owner.CanPass(static_cast<float>(Tuning().minPassDistance), owner.GetNode().Forward(), true)) return false;
    PlayKickSound();
    canPass = true;
    TheBall().SetOwner(&owner);
    InformReceiver();
    TheBall().Kick(owner.BallKickData());
    Match().SetMatchStatus(MatchStatus::on);
    owner.ChangeState<Idle>();
    return true;
}

void KickBall::Enter() {
    canPass = false;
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
    if (!owner.PositionInFrontOfPlayer(kick.destination)) return;
    canPass = true;
    PlayKickSound();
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
    ball.Kick(kick);
    // A restart is back in play once its kick is made.
    if (Match().MatchStatus() != MatchStatus::on) Match().SetMatchStatus(MatchStatus::on);
    owner.ChangeState<Idle>();
}

void KickBall::Exit() { HideMarkers(); }

}  // namespace States::Player
