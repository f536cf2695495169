/*
 * Declares the stadium state that sets up a match and waits for a press to begin.
 */
#pragma once

#include "match/states/StadiumState.h"

namespace States::Stadium {

class Load : public StadiumState<Load> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.Load";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    float waitTime = 1.0f;
};

}  // namespace States::Stadium
