/*
 * Declares the stadium state that keeps the match frozen from its entry until its exit.
 */
#pragma once

#include "match/states/StadiumState.h"

namespace States::Stadium {

class GamePaused : public StadiumState<GamePaused> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.GamePaused";

    void Enter() override;
    void Exit() override;
};

}  // namespace States::Stadium
