/*
 * Declares the waiting state, from which a player moves to the ball, his goal or his home
 * position.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Idle : public PlayerState<Idle> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Idle";

    void CustomExecute() override;
    void PhysicsExecute() override;
    void Enter() override;
    void Exit() override;
};

}  // namespace States::Player
