#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The kit selection screen: each side's team with the kit its user has chosen.
class SelectKits : public MenuState<SelectKits> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.SelectKits";

    void Enter() override;
    void PostExecute() override;
    void Exit() override;
};

}  // namespace States::GameManager
