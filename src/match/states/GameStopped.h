/*
 * Declares the stoppage state, whose countdown, refilled on entry, holds back the next restart
 * unless user one passes.
 */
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
};

}  // namespace States::Stadium
