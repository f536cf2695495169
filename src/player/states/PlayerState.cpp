#include "player/states/PlayerState.h"

#include "host/Random.h"
#include "player/states/ReceiveBall.h"

namespace States::Player {

void PrepareChosenPass(Entities::Player& owner, Entities::Player& receiver) {
    const auto& p = Managers::Configuration::Tuning();
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    owner.SetDecision(Others::Enums::Decision::pass);
    Entities::KickData kick;
    kick.destination = receiver.Position();
    kick.receiver = &receiver;
    const float d = host::Distance(ball.Position(), receiver.Position());
    if (d > static_cast<float>(p.shortPassDistanceRange)) {
        kick.ballKickType = Others::Enums::BallKickType::longBall;
        kick.power = owner.power * static_cast<float>(p.ballKickForce);
        kick.time = d / (p.longBallVelocityScaleFactor * static_cast<float>(p.ballArriveVelocity));
    } else {
        kick.ballKickType = Others::Enums::BallKickType::shortBall;
        kick.power = ball.FindPower(ball.Position(), receiver.Position(), static_cast<float>(p.ballArriveVelocity));
    }
    owner.SetBallKickData(kick);
}

void InformReceiver(Entities::Player& owner) {
    Entities::Player* receiver = owner.BallKickData().receiver;
    if (!receiver) return;
    receiver->SetBallKickData(owner.BallKickData());
    receiver->ChangeState<ReceiveBall>();
}

void RestartPlay(Entities::Stadium& stadium) {
    using Others::Enums::MatchStatus;
    switch (stadium.MatchStatus()) {
        case MatchStatus::waitForGameOn:
        case MatchStatus::cornerKick:
        case MatchStatus::goalKick:
        case MatchStatus::throwIn:
            stadium.SetMatchStatus(MatchStatus::on);
            break;
        default:
            break;
    }
}

}  // namespace States::Player
