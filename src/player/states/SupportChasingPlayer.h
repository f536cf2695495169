/*
 * State of the player backing up a chaser; waitTime is the time left, in seconds, until the
 * support spot is refreshed.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class SupportChasingPlayer : public PlayerState<SupportChasingPlayer> {
public:
    static constexpr std::string_view kTypeName = "States.Player.SupportChasingPlayer";

    void CustomExecute() override;
    void PhysicsExecute() override;
    void Enter() override;
    void Exit() override;

    float waitTime = 0.0f;
};

}  // namespace States::Player
