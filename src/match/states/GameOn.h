/*
 * Stadium state for open play, during which the match clock runs; it hands over when the period
 * ends or play stops.
 */
#pragma once

#include "match/states/StadiumState.h"

namespace States::Stadium {

class GameOn : public StadiumState<GameOn> {
public:
    static constexpr std::string_view kTypeName = "States.Stadium.GameOn";

    void Execute() override;
    void PostExecute() override;
    void Enter() override;
    void Exit() override;

    bool hasAddedAdditionalTime = false;
};

}  // namespace States::Stadium
