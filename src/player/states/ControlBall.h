#pragma once

#include <cstdint>

#include "player/states/PlayerState.h"

namespace States::Player {

class ControlBall : public PlayerState<ControlBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ControlBall";

    void CustomExecute() override;
    void PhysicsExecute() override;
    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool inControlOfBall = false;
    float canPassWaitTime = 0.0f;
    bool canOnlyPassToPlayerInfrontOfMe = false;

private:
    // The user's presses are read in the physics step; a frame without one keeps its press for
    // the next step instead of losing it.
    bool shootHeld = false;
    bool passHeld = false;
    std::uint64_t lastSteppedFrame = ~std::uint64_t{0};
};

}  // namespace States::Player
