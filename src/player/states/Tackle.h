/*
 * Enter settles the challenge at once: a carrier within range stumbles, otherwise the owner
 * controls or chases the ball.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Tackle : public PlayerState<Tackle> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Tackle";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool hasExited = false;
    float waitTime = 0.0f;
};

}  // namespace States::Player
