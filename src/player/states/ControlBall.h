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
    // Where the computer's carrier runs with the ball: down his wing when he has it out wide and
    // is still far from the by-line, else at the goal.
    host::Vec3 DribbleTarget() const;
    // Whether the computer's carrier, not pressed, should still pass: a team-mate clearly nearer
    // the goal is free and the ball can reach him (fills the kick as CanPass does).
    bool SeesBetterOption();

    // The user's presses are read in the physics step; a frame without one keeps its press for
    // the next step instead of losing it.
    bool shootHeld = false;
    bool passHeld = false;
    std::uint64_t lastSteppedFrame = ~std::uint64_t{0};
};

}  // namespace States::Player
