#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The team selection screen: completes the sides the users left to the computer and shows each
// side's country, competition and team as the arrows browse them.
class SelectTeams : public MenuState<SelectTeams> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.SelectTeams";

    void Enter() override;
    void PostExecute() override;
    void Exit() override;

    // Kept for the scene; the game does not read them.
    bool hasChosenAwayTeam = false;
    bool hasChosenHomeTeam = false;
};

}  // namespace States::GameManager
