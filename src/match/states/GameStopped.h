#pragma once

#include "match/states/StadiumState.h"

namespace States::Stadium {

class GameStopped : public StadiumState<GameStopped> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.GameStopped";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    float waitTime = 3.0f;

private:
    // The pause menu at the end of a period, with the resume caption for what comes next.
    void ShowEndOfPeriod();
};

}  // namespace States::Stadium
