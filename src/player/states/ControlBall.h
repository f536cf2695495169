#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class ControlBall : public PlayerState<ControlBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ControlBall";

    void CustomExecute() override;
    void PhysicsExecute() override;
    void Enter() override;
    void Exit() override;

    host::Node* pass = nullptr;  // the on-screen pass button
    host::Node* shoot = nullptr;
    bool inControlOfBall = false;
    float canPassWaitTime = 0.0f;
    bool canOnlyPassToPlayerInfrontOfMe = false;
};

}  // namespace States::Player
