/*
 * Shows the notification over the side selection panel for as long as its animator state lasts,
 * and turns a confirming press into a request for the teams screen. It holds no state of its own:
 * the game manager's triggers carry the requests.
 */
#include "game/states/ShowNotification.h"

#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/input/InputSystem.h"
#include "presentation/GUIManager.h"

namespace States::GameManager {

namespace {

void ShowNotificationNode(bool shown) {
    const Managers::GUIManager* gui = Managers::GUIManager::Instance();
    host::Node* panel = gui ? gui->SelectSidesMenuPanel() : nullptr;
    // A missing GUI manager, panel or child makes this do nothing.
    if (host::Node* notification = panel ? panel->FindChild("Notification") : nullptr) notification->SetActive(shown);
}

}  // namespace

void ShowNotification::OnAnimStateEnter(host::Animator&, const host::AnimatorStateInfo&, int) {
    // Cleared on entry so that a request still set cannot lead here again later.
    if (auto* manager = Managers::GameManager::Instance()) manager->ResetTrigger("showNotification");
    ShowNotificationNode(true);
}

void ShowNotification::OnAnimStateUpdate(host::Animator& animator, const host::AnimatorStateInfo&, int) {
    if (!animator.GetScene().Input().GetButtonDown("Submit")) return;
    if (auto* manager = Managers::GameManager::Instance()) manager->SetTrigger("selectTeams");
}

void ShowNotification::OnAnimStateExit(host::Animator&, const host::AnimatorStateInfo&, int) {
    ShowNotificationNode(false);
}

}  // namespace States::GameManager
