#include "player/states/Tackle.h"

#include "host/Random.h"
#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
#include "match/Goal.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/Stumble.h"

namespace States::Player {

void Tackle::Enter() {
    Entities::Player& owner = Owner();
    hasExited = false;
    waitTime = 0.5f;
    // The carrier may have lost the ball between the decision to tackle and this frame: then
    // there is nobody to tackle and the challenge is lost.
    Entities::Player* carrier = Opponents().ControllingPlayer();
    const float d = carrier ? host::Distance(owner.Position(), carrier->Position()) : 0.0f;
    // Nor is there once he has played the ball on: a pass or a shot already on its way is not
    // his to lose (the ball is held at the feet, kinematic, only while he carries it).
    const bool carrying =
        carrier && TheBall().RigidbodyComponent().IsKinematic() && carrier->BallWithinControlDistance();
    // A goalkeeper who has gathered the ball cannot be tackled: knocking him over would leave the
    // ball held by nobody, with every player keeping clear of it.
    bool won = carrying && d <= Tuning().ballTackleDistance && !Match().KeeperHasBall();
    const bool mistimed = won && Mistimed(*carrier);
    if (mistimed) won = false;
    Entities::Event::Tackle tackle;
    tackle.tackler = &owner;
    tackle.carrier = carrier;
    tackle.won = won;
    tackle.tacklerPosition = owner.Position();
    // The chase that led here has stopped steering: the pace he came in at is the chase's, along
    // his line to the carrier; from beyond standing reach he goes to ground.
    tackle.tacklerVelocity = Ctrl().Velocity();
    if (carrier && tackle.tacklerVelocity.SqrMagnitude() < 1e-6f) {
        tackle.tacklerVelocity = (carrier->Position() - owner.Position()).Flat().Normalized() * Ctrl().MaxSpeed();
    }
    tackle.sliding =
        owner.Tackle() == Others::Enums::Tackle::slidingTackle || d > Tuning().standingTackleDistanceRange.max;
    tackle.ballFirst = !mistimed;
    tackle.reached = carrying && d <= Tuning().slidingTackleDistanceRange.max;
    if (carrier) {
        tackle.carrierPosition = carrier->Position();
        tackle.carrierVelocity = carrier->SteeringBehavioursController().Velocity();
        tackle.carrierFacing = carrier->GetNode().Forward();
    }
    Match().Publish(tackle);
    if (mistimed) {
        // He takes the man: the carrier goes down, the ball runs loose, and the referee decides.
        TheBall().SetOwner(nullptr);
        carrier->ChangeState<States::Player::Stumble>();
        owner.ChangeState<ChaseBall>();
    } else if (won) {
        // He plays the ball off the carrier: it is his touch.
        TheBall().SetOwner(nullptr);
        TheBall().SetLastTouch(&owner);
        carrier->ChangeState<States::Player::Stumble>();
        owner.ChangeState<ControlBall>();
    } else {
        // Beaten: the ball stays the carrier's, however near it lies, and the tackler needs a
        // moment to get up and turn before he can chase it again. Taking control here would hand
        // his side the ball the carrier still has at his feet.
        hasExited = true;
    }
    ShowMarkers();
}

bool Tackle::Mistimed(const Entities::Player& carrier) const {
    // Only where fouls are called, and only the computer's players by chance: a person's tackle
    // is as well or as badly timed as he makes it.
    if (!Match().TheReferee().RulesOn() || UserControlled()) return false;
    const Entities::Player& owner = Owner();
    const Managers::RefereeParameters& laws = Tuning().referee;
    // An average tackler (0.75) mistimes the difficulty's share; a perfect one never.
    float chance = laws.mistimedTackleChances.For(Match().Difficulty()) * (1.0f - owner.tackling) / 0.25f;
    // Chasing back: the carrier is nearer the tackler's goal than he is.
    if (const Entities::Goal* goal = OwnTeam().Goal()) {
        if (host::Distance(carrier.Position(), goal->Position()) < host::Distance(owner.Position(), goal->Position()))
            chance *= laws.chasingBackFactor;
    }
    // On a yellow card he goes in with care: half as often late.
    if (Match().TheReferee().YellowCards(owner) > 0) chance *= 0.5f;
    return host::GameRandom().Value() < chance;
}

void Tackle::Execute() {
    Entities::Player& owner = Owner();
    if (!hasExited && owner.AtTarget()) {
        hasExited = true;
        if (host::Animator* animator = owner.Animator()) {
            animator->SetTrigger("exit");
            animator->ResetTrigger("slidingTackle");
            animator->ResetTrigger("standTackle");
        }
    }
    if (hasExited && waitTime > 0.0f) waitTime -= host::GameTime().DeltaTime();
    if (waitTime > 0.0f) return;
    // A ball that reaches him meanwhile is his through his own contact hook; otherwise he
    // goes after it.
    owner.ChangeState<ChaseBall>();
}

void Tackle::Exit() {
    if (host::Animator* animator = Owner().Animator()) animator->SetTrigger("exit");
    HideMarkers();
}

}  // namespace States::Player
