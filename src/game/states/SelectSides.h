#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The side selection screen: both users start on no side; the second user can choose only when a
// game controller is connected.
class SelectSides : public MenuState<SelectSides> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.SelectSides";

    void Enter() override;
    void Exit() override;

    // Shown once Next was pressed with no person on either side: a second Next starts a match of
    // the computer against itself.
    bool isShowingNotification = false;
    // Kept for the scene; the game does not read them.
    bool joyStickOnePressed = false;
    int selectedPlayerOneTeam = 0;
    int selectedPlayerTwoTeam = 0;
    Managers::TeamData homeTeam;
    Managers::TeamData awayTeam;
};

}  // namespace States::GameManager
