#pragma once
// The behaviour of the notification state of the game manager's animator: the overlay of the side
// selection screen.

#include "host/animation/AnimStateBehaviour.h"

namespace States::GameManager {

class ShowNotification : public host::AnimStateBehaviour {
public:
    static constexpr const char* kTypeName = "ShowNotification";

    // Clears "showNotification" and shows the side screen's "Notification".
    void OnAnimStateEnter(host::Animator& animator, const host::AnimatorStateInfo& state, int layerIndex) override;
    // "Submit" sets "selectTeams".
    void OnAnimStateUpdate(host::Animator& animator, const host::AnimatorStateInfo& state, int layerIndex) override;
    void OnAnimStateExit(host::Animator& animator, const host::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace States::GameManager
