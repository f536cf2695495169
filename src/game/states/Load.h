#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The loading screen: reads the settings, starts the menu music, hides every screen but its own
// and the background, and gives way to the main menu after the loading wait.
class Load : public MenuState<Load> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.Load";

    void Enter() override;
    void Execute() override;
    void Exit() override;

    float waitTime = 0.0f;  // seconds left on the loading screen
};

}  // namespace States::GameManager
