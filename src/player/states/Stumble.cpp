#include "player/states/Stumble.h"

#include "host/Random.h"
#include "host/animation/Animator.h"
#include "player/states/Idle.h"

namespace States::Player {

void Stumble::Enter() {
    hasExited = false;
    Stand();
    StopSteering();
    host::Animator* animator = Owner().Animator();
    if (host::GameRandom().Value() <= 0.5f) {
        if (animator) animator->SetTrigger("stumble");
        waitTime = 2.0f;
    } else {
        if (animator) animator->SetTrigger("roll");
        waitTime = 3.0f;
    }
}

void Stumble::Execute() {
    host::Animator* animator = Owner().Animator();
    if (!animator) {
        // Without an animator there is no clip to wait for: the fall lasts its time.
        waitTime -= host::GameTime().DeltaTime();
        if (waitTime <= 0.0f) Owner().ChangeState<Idle>();
        return;
    }
    const auto info = animator->GetCurrentStateInfo(0);
    if ((info.IsName("Stumble") || info.IsName("Roll")) && waitTime > 0.0f) waitTime -= host::GameTime().DeltaTime();
    if (waitTime <= 0.0f && !hasExited) {
        hasExited = true;
        animator->SetTrigger("exit");
    }
    // Only the Idle that follows the fall counts: a player tackled while standing is still in the
    // Idle clip when the fall starts, and would otherwise get up before falling.
    if (hasExited && info.IsName("Idle") && info.normalizedTime >= 0.5f) Owner().ChangeState<Idle>();
}

void Stumble::Exit() {
    if (host::Animator* animator = Owner().Animator()) animator->SetTrigger("exit");
}

}  // namespace States::Player
