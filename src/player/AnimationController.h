#pragma once
// Receives the events placed in a player's animation clips: the kick at the moment the foot meets
// the ball, the lunge at the start of a tackle, and the return to idle.

#include <string_view>

#include "host/Component.h"
#include "host/animation/AnimStateBehaviour.h"

namespace Entities {
class Player;
}

namespace Others {

class AnimationController : public host::Component {
public:
    void OnCreate() override;
    void OnAnimationEvent(std::string_view functionName) override;

    // Clip events.
    void KickBall();
    void StartTackle();
    void GoToIdle();
    void DecideNextStateFromTackle() {}

    float ShortPassAnimationKickPoint() const { return shortPassAnimationKickPoint; }
    void SetShortPassAnimationKickPoint(float value) { shortPassAnimationKickPoint = value; }

    float shortPassAnimationKickPoint = 0.5f;
    Entities::Player* owner = nullptr;
};

// Marks the moment of the kick within a short-pass animation state.
class ShortPass : public host::AnimStateBehaviour {
public:
    void OnAnimStateEnter(host::Animator& animator, const host::AnimatorStateInfo& state, int layerIndex) override;
    void OnAnimStateUpdate(host::Animator& animator, const host::AnimatorStateInfo& state, int layerIndex) override;

    float point = 0.5f;
    bool hasKickedTheBall = false;
};

}  // namespace Others
