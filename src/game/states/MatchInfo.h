#pragma once

#include "game/states/MenuState.h"

namespace States::GameManager {

// The match information screen: half length, difficulty and both sides' line-ups.
class MatchInfo : public MenuState<MatchInfo> {
public:
    static constexpr std::string_view kTypeName = "States.GameManager.MatchInfo";

    void Enter() override;
    void Exit() override;
};

}  // namespace States::GameManager
