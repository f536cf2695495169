/*
 * Plays a random fall, counts waitTime down, then uses hasExited to send the exit trigger once
 * before Idle.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Stumble : public PlayerState<Stumble> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Stumble";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool hasExited = false;
    float waitTime = 0.0f;
};

}  // namespace States::Player
