#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The settings screen: shows the stored choices on entry, and each choice as it is made, and writes
// the settings file on every exit, changed or not.
class Settings : public MenuState<Settings> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.Settings";

    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    void MarkChoices();
};

}  // namespace States::GameManager
