#include "game/GameManager.h"

#include "host/Node.h"
#include "presentation/GUIManager.h"

namespace Managers {

GameManager::GameManager() = default;

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::AddStates() {}

void GameManager::OnStart() {
    MachineBehaviour::OnStart();
    instance = this;
}

namespace {

void ClearSelection(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui) {
    for (host::Node** slot : {&first, &second}) {
        if (*slot) {
            if (host::Node* mark = (*slot)->FindChild("Checkmark")) mark->SetActive(false);
            *slot = nullptr;
        }
    }
    if (host::ui::Button* swap = ui.squadTeamManagementInfo->swapButton) swap->GetNode().SetActive(false);
}

}  // namespace

void GameManager::ResetHomeSideSquadManagementUI() {
    if (auto* gui = GUIManager::Instance()) {
        ClearSelection(homeTeamFirstPlayer, homeTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().homeTeamUI);
    }
}

void GameManager::ResetAwaySideSquadManagementUI() {
    if (auto* gui = GUIManager::Instance()) {
        ClearSelection(awayTeamFirstPlayer, awayTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().awayTeamUI);
    }
}

}  // namespace Managers
