/*
 * Turns the named events of a player's animation clips into play. OnAnimationEvent picks the
 * handler: KickBall sends the ball off with the player's stored kick data and tells the receiver,
 * StartTackle steers the player into a lunge, and GoToIdle changes the state. The handlers reach
 * the ball and the stadium through their instances, so both must exist by the time an event fires.
 * ShortPass separately tracks whether its animation state has passed the kick point.
 */
#include "player/AnimationController.h"

#include "host/Node.h"
#include "host/animation/Animator.h"
#include "match/Ball.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/Idle.h"
#include "player/states/PlayerState.h"
#include "player/states/ReceiveBall.h"

namespace Others {

using Enums::MatchStatus;

void AnimationController::OnCreate() {
    // An owner set beforehand is kept.
    if (!owner) owner = GetNode().GetComponent<Entities::Player>();
}

void AnimationController::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "KickBall")
        KickBall();
    else if (functionName == "StartTackle")
        StartTackle();
    else if (functionName == "GoToIdle")
        GoToIdle();
    else if (functionName == "DecideNextStateFromTackle")
        DecideNextStateFromTackle();
}

void AnimationController::KickBall() {
    Entities::Player& player = Checked(owner);
    Entities::Stadium& stadium = Checked(Entities::Stadium::Instance());
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    Entities::KickData& kick = player.BallKickData();
    // The kick event needs a receiver; a record without one is kicked without telling anybody.
    auto inform = [&kick](bool run) {
        if (!kick.receiver) return;
        kick.receiver->SetBallKickData(kick);
        if (run) kick.receiver->ChangeState<States::Player::ReceiveBall>();
    };
    // At a restart the ball's owner is not asked for. The receiver is sent off first, then the
    // ball is kicked, and only then is it put in play.
    if (stadium.MatchStatus() == MatchStatus::waitForGameOn) {
        inform(true);
        ball.SetLastTouch(&player);
        ball.Kick(kick);
        States::Player::PublishKick(player, kick, /*shot=*/false);
        stadium.PutBallInPlay();
        return;
    }
    // The ball may have been lost between the start of the clip and this event; then there is no
    // kick and nobody is told.
    if (ball.Owner() != &player) return;
    if (player.Decision() == Enums::Decision::pass) {
        // `kick` is a reference to the player's own record, so the noise must be added before
        // inform() for the receiver to get the destination the ball is really kicked to.
        kick.destination = ball.AddNoiseToKick(ball.Position(), kick.destination, player.accuracy);
        inform(true);
    } else {
        // For anything but a pass, a receiver gets the kick data but is not sent to meet the ball.
        inform(false);
    }
    ball.SetLastTouch(&player);
    ball.Kick(kick);
    States::Player::PublishKick(player, kick, player.Decision() != Enums::Decision::pass);
}

void AnimationController::StartTackle() {
    Entities::Player& player = Checked(owner);
    const char* trigger = nullptr;
    float lunge = 0.0f;
    switch (player.Tackle()) {
        case Enums::Tackle::standingTackle:
            trigger = "standTackle", lunge = 1.5f;
            break;
        case Enums::Tackle::slidingTackle:
            trigger = "slidingTackle", lunge = 3.0f;
            break;
        case Enums::Tackle::none:
            return;
    }
    const host::Vec3 position = player.Position();
    // The point lies a fixed 1.5 or 3 units from the player towards the ball, however far the ball
    // is: with the ball 1 unit away, a sliding tackle aims 2 units beyond it.
    const host::Vec3 point =
        position + (Checked(Entities::Ball::Instance()).Position() - position).Normalized() * lunge;
    auto& steering = player.SteeringBehavioursController();
    steering.SetMaxSpeed(Managers::Configuration::Tuning().playerMoveFastSpeed);
    steering.SetSteeringTarget(point);
    steering.SetLookTarget(point);
    steering.SetCanArrive(true);
    steering.SetArriveWeight(1.0f);
    if (host::Animator* animator = player.Animator()) {
        animator->SetTrigger("tackle");
        animator->SetTrigger(trigger);
    }
}

void AnimationController::GoToIdle() { Checked(owner).ChangeState<States::Player::Idle>(); }

// Cleared on entry, so the mark from an earlier pass does not carry over.
void ShortPass::OnAnimStateEnter(host::Animator&, const host::AnimatorStateInfo&, int) { hasKickedTheBall = false; }

void ShortPass::OnAnimStateUpdate(host::Animator&, const host::AnimatorStateInfo& state, int) {
    if (state.normalizedTime >= point && !hasKickedTheBall) hasKickedTheBall = true;
}

}  // namespace Others
