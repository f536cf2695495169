/*
 * State of a keeper guarding the goal, with its own entry, running and exit steps.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class TendGoal : public PlayerState<TendGoal> {
public:
    static constexpr std::string_view kTypeName = "States.Player.TendGoal";

    void Execute() override;
    void Enter() override;
    void Exit() override;
};

}  // namespace States::Player
