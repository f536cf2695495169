/*
 * Builds the kick data for a pass and carries it from passer to receiver and on to the match.
 * PrepareChosenPass stores the data on the passer, so it has to run before InformReceiver, which
 * reads it back and copies it to the receiver. PublishKick takes the data as an argument and
 * reports it as an event, with KindOfPass naming any kick that is not a shot.
 */
#include "player/states/PlayerState.h"

#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "match/Restarts.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/ReceiveBall.h"
#include "player/states/TakeThrowIn.h"

namespace States::Player {

void PrepareChosenPass(Entities::Player& owner, Entities::Player& receiver) {
    const auto& p = Managers::Configuration::Tuning();
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    owner.SetDecision(Others::Enums::Decision::pass);
    Entities::KickData kick;
    // The position is taken once, so the kick goes to where the receiver stands now, even if he
    // runs on.
    kick.destination = receiver.Position();
    kick.receiver = &receiver;
    const float d = host::Distance(ball.Position(), receiver.Position());
    if (d > static_cast<float>(p.shortPassDistanceRange)) {
        kick.ballKickType = Others::Enums::BallKickType::longBall;
        kick.power = owner.power * static_cast<float>(p.ballKickForce);
        // With d = 40, a factor of 2 and an arrive velocity of 10, the time is 40 / 20 = 2.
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
    // ReceiveBall::Enter steers to the destination in the receiver's own kick data, so the copy
    // must come before the change of state.
    receiver->SetBallKickData(owner.BallKickData());
    receiver->ChangeState<ReceiveBall>();
}

Entities::KickKind KindOfPass(const Entities::Player& kicker, const Entities::KickData& kick) {
    using Entities::KickKind;
    // The order decides: a throw or keeper's restart aimed at nobody keeps its own kind, and only
    // other kicks without a receiver become clearances.
    if (kicker.IsPreviousState<TakeThrowIn>()) return KickKind::throwIn;
    if (kicker.IsGoalkeeper() && kicker.IsPreviousState<PutBallBackIntoPlay>()) return KickKind::keeperKick;
    if (!kick.receiver) return KickKind::clearance;
    return kick.ballKickType == Others::Enums::BallKickType::longBall ? KickKind::loftedPass : KickKind::pass;
}

void PublishKick(Entities::Player& kicker, const Entities::KickData& kick, bool shot) {
    Entities::Stadium& stadium = Checked(Entities::Stadium::Instance());
    const Entities::Ball& ball = Checked(Entities::Ball::Instance());
    Entities::Event::Kick event;
    event.kicker = &kicker;
    event.kind = shot ? Entities::KickKind::shot : KindOfPass(kicker, kick);
    event.from = ball.Position();
    event.destination = kick.destination;
    event.power = kick.power;
    event.receiver = kick.receiver;
    event.snapshot = stadium.KeepSnapshot();
    stadium.Publish(event);
}

void PublishTouch(Entities::Player& player, bool deflection) {
    Entities::Stadium& stadium = Checked(Entities::Stadium::Instance());
    const Entities::Ball& ball = Checked(Entities::Ball::Instance());
    stadium.Publish(
        Entities::Event::Touch{&player, deflection, player.Position(), ball.RigidbodyComponent().Velocity()});
}

void RestartPlay(Entities::Stadium& stadium) {
    if (Entities::IsRestartWaitingToBeTaken(stadium.MatchStatus())) stadium.PutBallInPlay();
}

}  // namespace States::Player
