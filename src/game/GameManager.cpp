#include "game/GameManager.h"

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

}  // namespace Managers
