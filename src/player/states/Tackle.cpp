#include "player/states/Tackle.h"

#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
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
    const bool won = carrying && d <= Tuning().ballTackleDistance && !Match().KeeperHasBall();
    Entities::Event::Tackle tackle;
    tackle.tackler = &owner;
    tackle.carrier = carrier;
    tackle.won = won;
    tackle.tacklerPosition = owner.Position();
    tackle.tacklerVelocity = Ctrl().Velocity();
    if (carrier) {
        tackle.carrierPosition = carrier->Position();
        tackle.carrierVelocity = carrier->SteeringBehavioursController().Velocity();
    }
    Match().Publish(tackle);
    if (won) {
        // He plays the ball off the carrier: it is his touch.
        TheBall().SetOwner(nullptr);
        TheBall().SetLastTouch(&owner);
        carrier->ChangeState<States::Player::Stumble>();
        owner.ChangeState<ControlBall>();
    } else if (owner.BallWithinControlDistance()) {
        owner.ChangeState<ControlBall>();
    } else {
        owner.ChangeState<ChaseBall>();
    }
    ShowMarkers();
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
    if (waitTime <= 0.0f) owner.ChangeState<ControlBall>();
}

void Tackle::Exit() {
    if (host::Animator* animator = Owner().Animator()) animator->SetTrigger("exit");
    HideMarkers();
}

}  // namespace States::Player
