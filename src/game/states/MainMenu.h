/*
 * Declares the start menu state, which overrides entry and exit and adds no per-frame work.
 */
#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

class MainMenu : public MenuState<MainMenu> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.MainMenu";

    void Enter() override;
    void Exit() override;
};

}  // namespace States::GameManager
