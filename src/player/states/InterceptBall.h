/*
 * Declares the state in which a player cuts off a kick and gathers the ball.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class InterceptBall : public PlayerState<InterceptBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.InterceptBall";

    void CustomExecute() override;
    void Enter() override;
};

}  // namespace States::Player
